#include "core/low/bigblocks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/low/zeroed.hpp"

namespace talvinor::low {
namespace {

// Sizes on, just past and well past the big-block boundary, as a screen or a panorama has them.
constexpr std::size_t kSizes[] = {kBigBlock, kBigBlock + 1, 3 * kBigBlock + 4321,
                                  std::size_t{1920} * 1080 * 4};

TEST(BigBlocks, AreAlignedZeroedAndWritableToTheirLastByte) {
  for (const std::size_t bytes : kSizes) {
    auto* block = static_cast<std::uint8_t*>(MapZeroedBlock(bytes));
    ASSERT_NE(block, nullptr) << bytes;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kBigBlock, 0u) << bytes;
    EXPECT_TRUE(std::all_of(block, block + bytes, [](std::uint8_t b) { return b == 0; })) << bytes;
    std::memset(block, 0xa5, bytes);
    EXPECT_EQ(block[bytes - 1], 0xa5) << bytes;
    UnmapBlock(block, bytes);
  }
}

TEST(BigBlocks, AMappingReleasedAndMadeAgainStartsAsZeros) {
  for (int round = 0; round < 3; ++round) {
    auto* block = static_cast<std::uint8_t*>(MapZeroedBlock(kSizes[2]));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(*std::max_element(block, block + kSizes[2]), 0) << "round " << round;
    std::memset(block, 0xff, kSizes[2]);
    UnmapBlock(block, kSizes[2]);
  }
}

// Blocks given back read as zeros; a block only partly inside the range keeps its bytes until
// the next call, which starts where the last one stopped and so takes it along.
TEST(ReleaseBlocks, GivesBackTheWholeBlocksInsideTheRangeAndResumesAtTheSplitOne) {
  constexpr std::size_t kBlocks = 8;
  auto* block = static_cast<std::uint8_t*>(MapZeroedBlock(kBlocks * kBigBlock));
  ASSERT_NE(block, nullptr);
  std::memset(block, 0xa5, kBlocks * kBigBlock);
  auto blocksGone = [&] {
    std::vector<bool> gone;
    for (std::size_t b = 0; b < kBlocks; ++b) {
      const std::uint8_t* first = block + b * kBigBlock;
      if (std::all_of(first, first + kBigBlock, [](std::uint8_t x) { return x == 0; })) {
        gone.push_back(true);
      } else {
        EXPECT_TRUE(std::all_of(first, first + kBigBlock, [](std::uint8_t x) { return x == 0xa5; }))
            << "block " << b << " is neither kept nor given back whole";
        gone.push_back(false);
      }
    }
    return gone;
  };

  std::uint8_t* next = ReleaseBlocks(block + kBigBlock + 10, block + 5 * kBigBlock + 10);
  EXPECT_EQ(next, block + 5 * kBigBlock);
  EXPECT_EQ(blocksGone(), (std::vector<bool>{false, false, true, true, true, false, false, false}));

  // Within one block nothing goes back, and the next start stays where it was.
  EXPECT_EQ(ReleaseBlocks(next, next + kBigBlock - 1), next);
  EXPECT_EQ(blocksGone(), (std::vector<bool>{false, false, true, true, true, false, false, false}));

  next = ReleaseBlocks(next, block + 7 * kBigBlock + 1);
  EXPECT_EQ(next, block + 7 * kBigBlock);
  EXPECT_EQ(blocksGone(), (std::vector<bool>{false, false, true, true, true, true, true, false}));
  UnmapBlock(block, kBlocks * kBigBlock);
}

TEST(ZeroedBytes, StartAsZerosAndKeepWhatIsWrittenOnBothSidesOfTheBigBlockSize) {
  for (const std::size_t bytes : {std::size_t{64}, kBigBlock - 1, kBigBlock, kSizes[2]}) {
    ZeroedBytes buffer(bytes);
    ASSERT_EQ(buffer.size(), bytes);
    EXPECT_TRUE(std::ranges::all_of(buffer, [](std::uint8_t b) { return b == 0; })) << bytes;
    std::ranges::fill(buffer, std::uint8_t{7});
    const ZeroedBytes copy = buffer;
    EXPECT_EQ(copy.back(), 7) << bytes;
    EXPECT_TRUE(copy == std::vector<std::uint8_t>(bytes, 7)) << bytes;
  }
}

}  // namespace
}  // namespace talvinor::low

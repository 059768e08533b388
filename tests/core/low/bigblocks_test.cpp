#include "core/low/bigblocks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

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

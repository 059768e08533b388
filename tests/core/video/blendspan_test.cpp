#include "core/video/blendspan.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "core/video/blend.hpp"

namespace talvinor::video {
namespace {

// A row whose pixel i has byte k = i + 85 k (mod 256), so a long row holds every byte value in
// every byte, byte 3 included.
std::vector<std::uint8_t> patternRow(std::int64_t pixels) {
  std::vector<std::uint8_t> row(static_cast<size_t>(pixels * 4));
  for (std::int64_t i = 0; i < pixels; ++i) {
    for (std::int64_t k = 0; k < 4; ++k) {
      row[static_cast<size_t>(i * 4 + k)] = static_cast<std::uint8_t>(i + 85 * k);
    }
  }
  return row;
}

// The span against blendWord pixel by pixel, for every alpha, the widths where the four-pixel
// steps and the tail meet and a long one, starts on every position within four pixels, and
// colours that give each lane its smallest and largest sums. The pixels around the span stay.
TEST(BlendSpan, EqualsBlendWordOnEveryPixelAndTouchesNothingAround) {
  constexpr std::int64_t kGuard = 5;
  std::vector<std::int64_t> widths = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 259};
  for (const std::uint32_t colour : {0x000000u, 0xFFFFFFu, 0x17C35Au}) {
    for (std::uint32_t a = 0; a < 256; ++a) {
      for (const std::int64_t n : widths) {
        for (std::int64_t start = 0; start < 4; ++start) {
          const std::int64_t total = kGuard + start + n + kGuard;
          const std::vector<std::uint8_t> before = patternRow(total);
          std::vector<std::uint8_t> row = before;
          blendSpan(row.data() + (kGuard + start) * 4, n, colour, a);
          for (std::int64_t i = 0; i < total; ++i) {
            const std::uint32_t was = loadWord(before.data() + i * 4);
            const bool inSpan = i >= kGuard + start && i < kGuard + start + n;
            const std::uint32_t expected = inSpan ? blendWord(was, colour, a) : was;
            ASSERT_EQ(loadWord(row.data() + i * 4), expected)
                << "colour " << std::hex << colour << std::dec << " a " << a << " width " << n
                << " start " << start << " pixel " << i;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace talvinor::video

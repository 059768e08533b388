/*
 * Checks that putFillRect blends a colour into exactly the part of a rectangle that lies inside a
 * 19 x 11 buffer and leaves every other byte alone. Each case gives a rectangle that may hang off
 * an edge, cover the whole buffer, lie wholly outside or have no size. It also gives the half-open
 * span of pixels expected to change. The test compares every pixel with blendWord of its old word,
 * or with the old word itself.
 */
#include "core/video/rectline.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/video/blend.hpp"

namespace talvinor::video {
namespace {

constexpr std::int64_t kW = 19;
constexpr std::int64_t kH = 11;

// Every byte of every pixel different, byte 3 included.
std::vector<std::uint8_t> patternBuffer(std::int64_t w, std::int64_t h) {
  std::vector<std::uint8_t> buf(static_cast<size_t>(w * h * 4));
  // 37 is odd, so neighbouring bytes never hold the same value, and a blend landing on the wrong
  // byte or pixel shows.
  for (size_t i = 0; i < buf.size(); ++i) buf[i] = static_cast<std::uint8_t>(i * 37 + 11);
  return buf;
}

struct FillCase {
  const char* name;
  std::int64_t x, y, w, h;
  std::int64_t x0, y0, x1, y1;  // the pixels blended: [x0, x1) x [y0, y1)
};

class FillClipTest : public testing::TestWithParam<FillCase> {};

// Colour (red 200, green 90, blue 13) at alpha 192: inside the cut rectangle every pixel is
// blendWord of what was there, outside nothing changes.
TEST_P(FillClipTest, BlendsExactlyThePartInsideTheBuffer) {
  const FillCase& c = GetParam();
  const std::vector<std::uint8_t> before = patternBuffer(kW, kH);
  std::vector<std::uint8_t> buf = before;
  putFillRect(buf, kW, kH, c.x, c.y, c.w, c.h, 200, 90, 13, 192);
  for (std::int64_t y = 0; y < kH; ++y) {
    for (std::int64_t x = 0; x < kW; ++x) {
      const std::uint32_t was = loadWord(before.data() + (y * kW + x) * 4);
      const bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
      // The colour as one word: 0xC8 is 200, 0x5A is 90 and 0x0D is 13.
      const std::uint32_t expected = inside ? blendWord(was, 0xC85A0Du, 192) : was;
      ASSERT_EQ(loadWord(buf.data() + (y * kW + x) * 4), expected) << x << "," << y;
    }
  }
}

// Each expected span is the rectangle cut to [0, 19) x [0, 11). CutAtTheLeft starts at x -4 with
// width 11, so it keeps x 0 to 6 and x1 is 7. Cases that touch no pixel give the empty span 0, 0,
// 0, 0.
INSTANTIATE_TEST_SUITE_P(
    Edges, FillClipTest,
    testing::Values(FillCase{"Inside", 3, 2, 9, 5, 3, 2, 12, 7},
                    FillCase{"CutAtTheLeft", -4, 1, 11, 3, 0, 1, 7, 4},
                    FillCase{"CutAtTheRight", 13, 6, 10, 2, 13, 6, 19, 8},
                    FillCase{"CutAtTheTop", 5, -7, 6, 9, 5, 0, 11, 2},
                    FillCase{"CutAtTheBottom", 0, 8, 5, 10, 0, 8, 5, 11},
                    FillCase{"OverTheWholeBuffer", -3, -2, 30, 20, 0, 0, 19, 11},
                    FillCase{"OnePixelInTheCorner", 18, 10, 4, 4, 18, 10, 19, 11},
                    FillCase{"JustOffTheRight", 19, 0, 4, 4, 0, 0, 0, 0},
                    FillCase{"JustAboveTheTop", 0, -4, 4, 4, 0, 0, 0, 0},
                    FillCase{"NoWidth", 2, 2, 0, 4, 0, 0, 0, 0},
                    FillCase{"NegativeHeight", 2, 2, 4, -3, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace talvinor::video

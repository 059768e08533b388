// What the descriptions promise, measured on the pictures of the made data folder: the
// square's deep blue sky, the cave's walls lumpy and bubbled all over without blots of colour
// that nothing explains, and the book lying open with its writing.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "rgb_image.hpp"

namespace {

namespace fs = std::filesystem;
using talvinor::test::LoadRgb;
using talvinor::test::RgbImage;

const fs::path kData = TALVINOR_DATA_DIR;

double luminance(const std::uint8_t* p) { return 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2]; }

class Descriptions : public testing::Test {
 protected:
  static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP); }
  static void TearDownTestSuite() { IMG_Quit(); }
};

// "a town square under a deep blue summer sky": the sky above the roofs at the top of the
// square's picture is a saturated blue, not a pale haze.
TEST_F(Descriptions, TheSquaresSkyIsDeepBlue) {
  const RgbImage square = LoadRgb(kData / "animages" / "wimpfen" / "wimpfen.webp");
  ASSERT_GT(square.w, 0);
  constexpr int kRows = 24;
  long sky = 0;
  double saturation = 0;
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < square.w; ++x) {
      const std::uint8_t* p = square.At(x, y);
      if (p[2] <= std::max(p[0], p[1])) continue;  // a roof or a wall, not the sky
      ++sky;
      saturation += (p[2] - std::min(p[0], p[1])) / double(p[2]);
    }
  ASSERT_GT(sky, square.w * kRows / 5) << "hardly any sky at the top of the picture";
  std::printf("  the square's sky: saturation %.2f\n", saturation / double(sky));
  EXPECT_GT(saturation / double(sky), 0.45);
}

// How strongly the brightness of `img` varies at a distance of k texels within the rows
// y0 to y1: the mean difference of a texel from the mean of its four neighbours k away.
double detailAt(const RgbImage& img, int y0, int y1, int k) {
  double sum = 0;
  long count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = k; x < img.w - k; ++x) {
      const double around = luminance(img.At(x - k, y)) + luminance(img.At(x + k, y)) +
                            luminance(img.At(x, y - k)) + luminance(img.At(x, y + k));
      sum += std::abs(luminance(img.At(x, y)) - around / 4);
      ++count;
    }
  return sum / double(count);
}

// "rock, lumpy and bubbled all over": the band of the walls around the horizon varies at a few
// texels nearly as strongly as at the size of its large lumps, where smooth, blurred rock varies
// only at the large size.
TEST_F(Descriptions, TheCaveWallsAreLumpyAndBubbled) {
  for (const char* name : {"cave/fractalcave.webp", "cave/fractalcave_holes.webp"}) {
    SCOPED_TRACE(name);
    const RgbImage cave = LoadRgb(kData / "animages" / name);
    ASSERT_EQ(cave.h, 2048);
    const double small = detailAt(cave, 600, 1100, 4), large = detailAt(cave, 600, 1100, 16);
    std::printf("  %s: detail at 4 texels %.2f, at 16 texels %.2f\n", name, small, large);
    EXPECT_GT(small / large, 0.35);
  }
}

// Nothing in the cave glows cyan: no text and nothing in the story explains such a light.
TEST_F(Descriptions, TheCaveHasNoCyanBlots) {
  for (const char* name : {"cave/fractalcave.webp", "cave/fractalcave_holes.webp"}) {
    SCOPED_TRACE(name);
    const RgbImage cave = LoadRgb(kData / "animages" / name);
    ASSERT_GT(cave.w, 0);
    long cyan = 0;
    for (int y = 0; y < cave.h; ++y)
      for (int x = 0; x < cave.w; ++x) {
        const std::uint8_t* p = cave.At(x, y);
        if (p[1] > p[0] + 40 && p[2] > p[0] + 40) ++cyan;
      }
    EXPECT_LT(cyan, cave.w * cave.h / 10000) << cyan << " cyan texels";
  }
}

// "A heavy book lies open ... Its old, yellowed pages are written in small, neat letters":
// within the book's zone, a good share of the texels lie clearly darker than the bright paper
// on both of their sides along the row: letters, where a blank page has none.
TEST_F(Descriptions, TheBookLiesOpenWithWriting) {
  const RgbImage room = LoadRgb(kData / "animages" / "toweroom" / "toweroom.webp");
  ASSERT_GT(room.w, 0);
  std::ifstream zone(kData / "zones" / "toweroom" / "book");
  int x0 = 0, y0 = 0, w = 0, h = 0;
  ASSERT_TRUE(zone >> x0 >> y0 >> w >> h);
  constexpr double kPaper = 170, kInk = 40;  // brightness of paper; how much darker ink is
  constexpr int kReach = 4;                  // texels to the paper on either side of a letter
  long paper = 0, ink = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0 + kReach; x < x0 + w - kReach; ++x) {
      const double l = luminance(room.At(x, y));
      if (l >= kPaper) ++paper;
      double left = 0, right = 0;
      for (int k = 1; k <= kReach; ++k) {
        left = std::max(left, luminance(room.At(x - k, y)));
        right = std::max(right, luminance(room.At(x + k, y)));
      }
      const double around = std::min(left, right);
      if (around >= kPaper && l <= around - kInk) ++ink;
    }
  ASSERT_GT(paper, w * h / 10) << "no open pages in the book's zone";
  std::printf("  the book's pages: %ld paper texels, %ld of ink\n", paper, ink);
  EXPECT_GT(double(ink) / double(paper), 0.05);
}

}  // namespace

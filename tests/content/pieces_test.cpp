// The pieces of the made data folder against the pictures they are painted on: every frame
// of every piece meets the picture under it without a seam, where it fits best, and the
// sponge's painting shows the square the right way up.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "frame_files.hpp"
#include "rgb_image.hpp"

namespace {

namespace fs = std::filesystem;
const fs::path kData = TALVINOR_DATA_DIR;

using Image = talvinor::test::RgbImage;
using talvinor::test::LoadRgb;

// The frames of a picture name as the game finds them: the file, else its frame folder.
std::vector<Image> loadFrames(const std::string& name) {
  std::vector<Image> frames;
  for (const fs::path& path : talvinor::test::FrameFiles(kData, name))
    frames.push_back(LoadRgb(path));
  return frames;
}

// The first two numbers of a piece or zone file: a position (and, for a zone, more).
std::vector<int> readNumbers(const fs::path& path) {
  std::ifstream in(path);
  std::vector<int> numbers;
  for (int v; in >> v;) numbers.push_back(v);
  return numbers;
}

struct PieceCase {
  const char* loc;
  const char* piece;
  const char* image;
  const char* under;   // the picture the piece is painted on
  bool onFlatPicture;  // drawn over a flat picture centred on the screen, not a panorama
};

const PieceCase kPieces[] = {
    {"sponge", "wimpfen", "sponge/wimpfen.png", "sponge/mengersponge.webp", false},
    {"sponge", "colorwell", "sponge/colorwell.webp", "sponge/mengersponge.webp", false},
    {"cave", "rembr_flora", "cave/rembr_flora.png", "cave/fractalcave.webp", false},
    {"toweroom", "door", "toweroom/door.webp", "toweroom/toweroom.webp", false},
    {"toweroom", "door", "toweroom/door_opened.webp", "toweroom/toweroom.webp", false},
    {"wimpfen", "troop", "wimpfen/troop.png", "wimpfen/wimpfen.webp", true},
};

// How wide the piece's outer ring is, in texels.
constexpr int kRing = 3;
// The mean difference, out of 255, of a piece that fits: the two pictures' own compression.
constexpr double kMostSeam = 3.0;

// The mean absolute difference, per channel out of 255, between the piece's outer ring and
// the picture under it at the same place. Where they agree, the piece meets the picture just
// outside it without a visible edge.
double ringDifference(const Image& piece, const Image& under, int x0, int y0) {
  double sum = 0;
  long count = 0;
  for (int y = 0; y < piece.h; ++y)
    for (int x = 0; x < piece.w; ++x) {
      const bool inRing = x < kRing || y < kRing || x >= piece.w - kRing || y >= piece.h - kRing;
      if (!inRing) continue;
      const std::uint8_t* a = piece.At(x, y);
      const std::uint8_t* b = under.At(x0 + x, y0 + y);
      for (int c = 0; c < 3; ++c) sum += std::abs(int(a[c]) - int(b[c]));
      count += 3;
    }
  return sum / static_cast<double>(count);
}

// How far around its place a piece is tried: a piece moved by a few texels can still meet a
// smooth picture under it with a small difference, but it fits worse there than at its place.
constexpr int kMostShift = 3;

// The offset, at most kMostShift texels either way, at which the piece's ring meets the picture
// under it best; (0, 0) when it sits where it belongs.
std::pair<int, int> bestFit(const Image& piece, const Image& under, int x0, int y0) {
  std::pair<int, int> best{0, 0};
  double least = ringDifference(piece, under, x0, y0);
  for (int dy = -kMostShift; dy <= kMostShift; ++dy)
    for (int dx = -kMostShift; dx <= kMostShift; ++dx) {
      const int x = x0 + dx, y = y0 + dy;
      if (x < 0 || y < 0 || x + piece.w > under.w || y + piece.h > under.h) continue;
      const double d = ringDifference(piece, under, x, y);
      if (d < least) least = d, best = {dx, dy};
    }
  return best;
}

class Pieces : public testing::Test {
 protected:
  static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP); }
  static void TearDownTestSuite() { IMG_Quit(); }
};

TEST_F(Pieces, EveryFrameMeetsThePictureUnderItWithoutASeam) {
  for (const PieceCase& c : kPieces) {
    SCOPED_TRACE(c.image);
    const Image under = LoadRgb(kData / "animages" / c.under);
    ASSERT_GT(under.w, 0) << c.under;
    const std::vector<int> pos = readNumbers(kData / "pieces" / c.loc / c.piece);
    ASSERT_GE(pos.size(), 2u);
    // A flat picture's pieces are placed relative to the screen centre, where its centre is.
    const int x0 = pos[0] + (c.onFlatPicture ? under.w / 2 : 0);
    const int y0 = pos[1] + (c.onFlatPicture ? under.h / 2 : 0);
    const std::vector<Image> frames = loadFrames(c.image);
    ASSERT_FALSE(frames.empty());
    for (size_t i = 0; i < frames.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i + 1));
      const Image& f = frames[i];
      ASSERT_GT(f.w, 2 * kRing);
      ASSERT_TRUE(x0 >= 0 && y0 >= 0 && x0 + f.w <= under.w && y0 + f.h <= under.h)
          << "the piece lies outside the picture under it";
      const double seam = ringDifference(f, under, x0, y0);
      std::printf("  %-28s frame %2zu: ring difference %.2f\n", c.image, i + 1, seam);
      EXPECT_LE(seam, kMostSeam);
      EXPECT_EQ(bestFit(f, under, x0, y0), (std::pair{0, 0})) << "the piece is off its place";
    }
  }
}

// A picture shrunk to w x h cells of two values, brightness and blueness (blue less red),
// each with zero mean and unit spread: two pictures of one scene then compare by their
// layout, whatever their light. Blueness tells the sky from the ground below it.
std::vector<double> thumbnail(const Image& img, int x0, int y0, int cw, int ch, int w, int h) {
  const size_t cells = static_cast<size_t>(w) * h;
  std::vector<double> out(2 * cells, 0.0);
  std::vector<int> count(cells, 0);
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x) {
      const std::uint8_t* p = img.At(x0 + x, y0 + y);
      const size_t at = static_cast<size_t>(y * h / ch) * w + x * w / cw;
      out[at] += 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
      out[cells + at] += double(p[2]) - double(p[0]);
      ++count[at];
    }
  for (size_t i = 0; i < cells; ++i) {
    out[i] /= std::max(count[i], 1);
    out[cells + i] /= std::max(count[i], 1);
  }
  for (size_t part = 0; part < 2; ++part) {
    const auto begin = out.begin() + static_cast<long>(part * cells);
    double mean = 0, spread = 0;
    for (auto v = begin; v != begin + static_cast<long>(cells); ++v) mean += *v;
    mean /= static_cast<double>(cells);
    for (auto v = begin; v != begin + static_cast<long>(cells); ++v)
      spread += (*v - mean) * (*v - mean);
    spread = std::sqrt(spread / static_cast<double>(cells)) + 1e-9;
    for (auto v = begin; v != begin + static_cast<long>(cells); ++v) *v = (*v - mean) / spread;
  }
  return out;
}

double distance(const std::vector<double>& a, const std::vector<double>& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
  return sum / static_cast<double>(a.size());
}

TEST_F(Pieces, TheSpongesPaintingShowsTheSquareTheRightWayUp) {
  const Image square = LoadRgb(kData / "animages" / "wimpfen" / "wimpfen.webp");
  const Image painting = LoadRgb(kData / "animages" / "sponge" / "wimpfen.png");
  ASSERT_GT(square.w, 0);
  ASSERT_GT(painting.w, 0);
  const std::vector<int> pos = readNumbers(kData / "pieces" / "sponge" / "wimpfen");
  const std::vector<int> canvas = readNumbers(kData / "zones" / "sponge" / "exit_wimpfen");
  ASSERT_GE(pos.size(), 2u);
  ASSERT_EQ(canvas.size(), 4u) << "the canvas as one rectangle";
  // The canvas as the piece shows it: the zone that zooms into the square.
  const int cx = canvas[0] - pos[0], cy = canvas[1] - pos[1];
  ASSERT_TRUE(cx >= 0 && cy >= 0 && cx + canvas[2] <= painting.w && cy + canvas[3] <= painting.h)
      << "the canvas lies outside the painting's piece";
  constexpr int kW = 8, kH = 6;
  const std::vector<double> shown = thumbnail(painting, cx, cy, canvas[2], canvas[3], kW, kH);
  const std::vector<double> upright = thumbnail(square, 0, 0, square.w, square.h, kW, kH);
  std::vector<double> flipped(upright.size());
  for (size_t part = 0; part < 2; ++part)
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        flipped[part * kW * kH + y * kW + x] = upright[part * kW * kH + (kH - 1 - y) * kW + x];
  const double toUpright = distance(shown, upright), toFlipped = distance(shown, flipped);
  std::printf("  painting against the square: upright %.2f, upside down %.2f\n", toUpright,
              toFlipped);
  EXPECT_LT(toUpright, 0.75 * toFlipped);
}

}  // namespace

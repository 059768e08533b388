/*
 * Tests text drawing and measuring, and the line and rectangle helpers, on contexts that hold only
 * a pixel buffer. The TextTest fixture moves into a temporary directory and copies a system font
 * into its fonts folder, so LoadFont finds it by file name. It starts SDL_ttf and loads that font
 * as index 0; TearDown closes the context's fonts before TTF_Quit. changedBox finds where drawing
 * altered the buffer, and the tests compare that box with the size MakeStrImage reports. Lines and
 * rectangles are blended at alpha 128 over black, so each pixel's value shows how often it was
 * blended.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "core/video/rectline.hpp"
#include "core/video/video.hpp"
#include "support/engine_probe.hpp"
#include "support/temp_dir.hpp"
#include "video_fixture.hpp"

namespace talvinor::video {

using test::EngineProbe;
namespace {

using test::Bgra;
using test::bgraAt;
using test::fillBuffer;
using test::makeBufferContext;

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A 1280 x 720 renderer whose working directory holds fonts/DejaVuSans.ttf, loaded as font 0.
class TextTest : public testing::Test {
 protected:
  // Members start in declaration order, so dir_ exists before cwd_ changes into it, and the
  // directory outlives the change.
  TextTest() : cwd_(dir_.Path()), v_(makeBufferContext(1280, 720)) {}

  void SetUp() override {
    // Every TextTest needs this system font; without it the fixture stops here.
    ASSERT_TRUE(std::filesystem::exists(kFontFile)) << "needs the package fonts-dejavu-core";
    std::filesystem::create_directories(dir_.Path() / "fonts");
    std::filesystem::copy_file(kFontFile, dir_.Path() / "fonts" / "DejaVuSans.ttf");
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    // LoadFont returns false on success and true on failure, as the missing file in the next test
    // shows.
    ASSERT_FALSE(v_->LoadFont("DejaVuSans.ttf", 20));
  }

  void TearDown() override {
    // The fonts are closed through the probe while SDL_ttf is still initialised.
    EngineProbe::closeFonts(*v_);
    TTF_Quit();
  }

  // The smallest rectangle holding every pixel that differs from the background colour.
  struct Box {
    // x1 = -1 marks a box in which no pixel has been found.
    std::int64_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    std::int64_t W() const { return x1 - x0 + 1; }
    std::int64_t H() const { return y1 - y0 + 1; }
    bool Empty() const { return x1 < 0; }
  };

  Box changedBox(Bgra background) const {
    // x0 and y0 start at the far edges, so the first changed pixel sets them through min.
    Box b{EngineProbe::width(*v_), EngineProbe::height(*v_), -1, -1};
    for (std::int64_t y = 0; y < EngineProbe::height(*v_); ++y) {
      for (std::int64_t x = 0; x < EngineProbe::width(*v_); ++x) {
        if (bgraAt(EngineProbe::pixels(*v_), EngineProbe::width(*v_), x, y) == background) continue;
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
      }
    }
    return b;
  }

  test::TempDir dir_;
  test::ScopedChdir cwd_;
  std::unique_ptr<Context> v_;
};

// A failed load adds no entry, so indices keep load order: the 40-point font loaded after it is
// index 1. Indices with no font give height 0.
TEST_F(TextTest, FontsAreCountedInLoadOrderAndAFailedLoadAddsNothing) {
  EXPECT_GT(v_->FontHeight(0), 0);
  EXPECT_TRUE(v_->LoadFont("missing.ttf", 20));
  EXPECT_EQ(EngineProbe::fonts(*v_).size(), 1u);
  EXPECT_EQ(v_->FontHeight(1), 0);
  EXPECT_EQ(v_->FontHeight(-1), 0);
  ASSERT_FALSE(v_->LoadFont("DejaVuSans.ttf", 40));
  EXPECT_GT(v_->FontHeight(1), v_->FontHeight(0));
}

TEST_F(TextTest, TextImageHoldsTheColourInScreenByteOrderWithCoverageAsAlpha) {
  // The colour is passed as red 10, green 20, blue 30. It must be stored blue first, and only
  // pixels with coverage are checked.
  const StrImage t = v_->MakeStrImage(0, "Talvinor", false, 0, 10, 20, 30);
  ASSERT_NE(t.image, nullptr);
  ASSERT_EQ(EngineProbe::frames(*t.image).size(), 1u);
  EXPECT_EQ(t.w, t.image->W0());
  EXPECT_EQ(t.h, t.image->H0());
  EXPECT_GT(t.w, t.h);
  const auto& px = EngineProbe::frames(*t.image)[0].pixels;
  std::int64_t covered = 0;
  for (size_t i = 0; i < px.size(); i += 4) {
    if (px[i + 3] == 0) continue;
    ++covered;
    ASSERT_EQ(px[i], 30);
    ASSERT_EQ(px[i + 1], 20);
    ASSERT_EQ(px[i + 2], 10);
  }
  EXPECT_GT(covered, 0);
  // Making a text image does not register it among the animated images.
  EXPECT_TRUE(EngineProbe::animages(*v_).empty());
}

TEST_F(TextTest, WrappedTextIsNarrowerAndTaller) {
  const std::string s = "one two three four five six seven eight nine ten";
  const StrImage line = v_->MakeStrImage(0, s, false, 0, 255, 255, 255);
  const StrImage wrapped = v_->MakeStrImage(0, s, true, 150, 255, 255, 255);
  ASSERT_NE(wrapped.image, nullptr);
  EXPECT_LE(wrapped.w, 150);
  EXPECT_LT(wrapped.w, line.w);
  // Ten words folded into 150 pixels take at least three lines.
  EXPECT_GE(wrapped.h, 3 * line.h);
}

TEST_F(TextTest, NothingToRenderGivesANullImage) {
  // Empty text and the indices 1 and -1, with no font behind them in this fixture, give no image
  // and a size of 0, 0. The buffer stays black throughout.
  for (const auto& [font, text] : {std::pair<Font, std::string>{0, ""}, {1, "x"}, {-1, "x"}}) {
    const StrImage t = v_->MakeStrImage(font, text, false, 0, 255, 255, 255);
    EXPECT_EQ(t.image, nullptr);
    EXPECT_EQ(t.w, 0);
    EXPECT_EQ(t.h, 0);
    EXPECT_EQ(v_->DrawStr(font, text, 0, 0, false, 255, 255, 255, 255),
              (std::pair<std::int64_t, std::int64_t>{0, 0}));
  }
  EXPECT_TRUE(changedBox({0, 0, 0, 0}).Empty());
}

// Where the box of a text lands: bga 255 blacks out the box over a white screen. The expected
// corner is a buffer position, or flush with the right or bottom edge of the screen.
constexpr std::int64_t kFlush = -9999;

struct ClampCase {
  const char* name;
  int repeat;  // the text is "Wy" this many times
  std::int64_t x, y;
  bool clamp;
  std::int64_t boxX, boxY;
};

class ClampTest : public TextTest, public testing::WithParamInterface<ClampCase> {};

// The text is yellow and bga 255 blacks its whole box over white, so changedBox is the box itself,
// cut at the screen's right and bottom edges. DrawStr must return the size MakeStrImage gives for
// the same text.
TEST_P(ClampTest, BoxLandsAtTheClampedBufferPosition) {
  const ClampCase c = GetParam();
  std::string s;
  for (int i = 0; i < c.repeat; ++i) s += "Wy";
  fillBuffer(EngineProbe::pixels(*v_), {255, 255, 255, 0});
  const auto [w, h] = v_->DrawStr(0, s, c.x, c.y, c.clamp, 255, 255, 0, 255);
  const StrImage same = v_->MakeStrImage(0, s, false, 0, 255, 255, 0);
  ASSERT_EQ(w, same.w);
  ASSERT_EQ(h, same.h);
  // kFlush turns into the position that puts the box's far edge on the screen's edge.
  const std::int64_t x0 = c.boxX == kFlush ? 1280 - w : c.boxX;
  const std::int64_t y0 = c.boxY == kFlush ? 720 - h : c.boxY;
  const Box box = changedBox({255, 255, 255, 0});
  EXPECT_EQ(box.x0, x0);
  EXPECT_EQ(box.y0, y0);
  EXPECT_EQ(box.x1, std::min(x0 + w, std::int64_t{1280}) - 1);
  EXPECT_EQ(box.y1, std::min(y0 + h, std::int64_t{720}) - 1);
}

// Positions count from the screen centre (640, 360), so -100, -50 puts the corner at 540, 310. At
// (600, 0) the box would start at 1240 and pass 1280, so clamping moves it to 1280 - w. Unclamped
// at (600, 355) it stays at 1240, 715 and is cut.
INSTANTIATE_TEST_SUITE_P(
    Positions, ClampTest,
    testing::Values(ClampCase{"InsideUnchanged", 3, -100, -50, true, 540, 310},
                    // The cursor label's case: at centred (600, 0) the box ends at the edge.
                    ClampCase{"PushedLeftOffTheRightEdge", 3, 600, 0, true, kFlush, 360},
                    ClampCase{"PushedUpOffTheBottom", 3, 0, 355, true, 640, kFlush},
                    ClampCase{"PushedInOffTheTopLeft", 3, -700, -400, true, 0, 0},
                    ClampCase{"WiderThanTheScreenStartsAtZero", 80, 600, 0, true, 0, 360},
                    ClampCase{"UnclampedIsCut", 3, 600, 355, false, 1240, 715}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextTest, BoxOpacityZeroKeepsTheBackgroundAroundGlyphsAndFullOpacityBlacksIt) {
  const StrImage t = v_->MakeStrImage(0, "Hello", false, 0, 255, 255, 255);
  ASSERT_NE(t.image, nullptr);
  const auto& glyphs = EngineProbe::frames(*t.image)[0].pixels;
  // Drawn at -640, -360, the image's corner lands on buffer 0, 0. Only pixels without glyph
  // coverage are checked: bga 0 must leave them grey and 255 must make them 0. The pixel just past
  // the box must be untouched either way.
  for (const std::uint8_t bga : {std::uint8_t{0}, std::uint8_t{255}}) {
    fillBuffer(EngineProbe::pixels(*v_), {90, 90, 90, 0});
    v_->DrawStrImage(t.image, -640, -360, bga);
    const std::uint8_t expected = bga == 0 ? 90 : 0;
    for (std::int64_t y = 0; y < t.h; ++y) {
      for (std::int64_t x = 0; x < t.w; ++x) {
        if (glyphs[(y * t.w + x) * 4 + 3] != 0) continue;
        ASSERT_EQ(bgraAt(EngineProbe::pixels(*v_), 1280, x, y),
                  (Bgra{expected, expected, expected, 0}))
            << "bga " << int(bga) << " at " << x << "," << y;
      }
    }
    EXPECT_EQ(bgraAt(EngineProbe::pixels(*v_), 1280, t.w, 0), (Bgra{90, 90, 90, 0}));
  }
}

// MakeStrImage still builds an image while drawing is locked. Every draw is refused, and DrawStr
// and DrawStrWrapped return 0, 0.
TEST_F(TextTest, DrawLockStopsTextAndRectanglesButNotRendering) {
  v_->LockDraw();
  const StrImage t = v_->MakeStrImage(0, "still made", false, 0, 255, 255, 255);
  EXPECT_NE(t.image, nullptr);
  v_->DrawStrImage(t.image, 0, 0, 255);
  EXPECT_EQ(v_->DrawStr(0, "text", 0, 0, true, 255, 255, 255, 255),
            (std::pair<std::int64_t, std::int64_t>{0, 0}));
  EXPECT_EQ(v_->DrawStrWrapped(0, "text", 100, 0, 0, true, 255, 255, 255, 255),
            (std::pair<std::int64_t, std::int64_t>{0, 0}));
  v_->DrawRect(0, 0, 10, 10, 255, 255, 255, 255, true);
  v_->DrawRect(0, 0, 10, 10, 255, 255, 255, 255, false);
  EXPECT_TRUE(changedBox({0, 0, 0, 0}).Empty());
}

// On a screen of odd height the centre row is half the height rounded down, for pictures, texts
// and rectangles alike: each lands with its top-left corner on buffer (20, 10) of 40 x 21.
TEST_F(TextTest, OnAnOddScreenHeightEverythingSharesTheCentreRow) {
  // 21 / 2 = 10 and 40 / 2 = 20 give the expected corner.
  auto odd = makeBufferContext(40, 21);
  ASSERT_FALSE(odd->LoadFont("DejaVuSans.ttf", 20));
  const StrImage text = odd->MakeStrImage(0, "W", false, 0, 255, 255, 255);
  ASSERT_NE(text.image, nullptr);
  auto dot = std::make_shared<Animage>();
  EngineProbe::frames(*dot).push_back(test::makeFrame(1, 1, [](std::int64_t, std::int64_t) {
    return Bgra{255, 255, 255, 255};
  }));
  // The text is drawn with bga 255, so its whole box differs from the grey, not just the glyph,
  // and its top-left pixel is the corner.
  const std::pair<const char*, std::function<void()>> draws[] = {
      {"picture", [&] { odd->DrawAnimage(dot, 0, 0, false, false); }},
      {"text", [&] { odd->DrawStrImage(text.image, 0, 0, 255); }},
      {"rectangle", [&] { odd->DrawRect(0, 0, 3, 3, 255, 255, 255, 255, true); }},
  };
  for (const auto& [name, draw] : draws) {
    SCOPED_TRACE(name);
    fillBuffer(EngineProbe::pixels(*odd), {90, 90, 90, 0});
    draw();
    std::int64_t top = -1, left = -1;
    // The scan stops at the first row with a changed pixel; left is the first changed column of
    // that row.
    for (std::int64_t y = 0; y < 21 && top < 0; ++y) {
      for (std::int64_t x = 0; x < 40; ++x) {
        if (bgraAt(EngineProbe::pixels(*odd), 40, x, y) == Bgra{90, 90, 90, 0}) continue;
        top = y;
        left = x;
        break;
      }
    }
    EXPECT_EQ(top, 10);
    EXPECT_EQ(left, 20);
  }
  // This second context's fonts are closed here, before TearDown calls TTF_Quit.
  EngineProbe::closeFonts(*odd);
}

TEST_F(TextTest, WrappedDrawReturnsTheWrappedSize) {
  const std::string s = "one two three four five six seven eight nine ten";
  const StrImage wrapped = v_->MakeStrImage(0, s, true, 150, 255, 255, 255);
  // Over a black buffer only the white glyphs differ, so everything changed must lie within the
  // returned width from buffer column 0.
  const auto [w, h] = v_->DrawStrWrapped(0, s, 150, -640, -360, false, 255, 255, 255, 255);
  EXPECT_EQ(w, wrapped.w);
  EXPECT_EQ(h, wrapped.h);
  const Box box = changedBox({0, 0, 0, 0});
  EXPECT_LE(box.x1, w - 1);
  EXPECT_GT(box.W(), 0);
}

// How much of a text fits a width, in the data folder's menu font at its size, as a slot's row
// cuts its name: at every width the longest start that fits and ends between two characters (a
// text exactly as wide as the width whole, a width that ends inside a character of one to four
// bytes cut before it). The font measures an unfinished character as a run of wide replacement
// marks, so a search over bytes went wrong at widths past one.
TEST_F(TextTest, FitStrGivesTheLongestStartThatFitsAndEndsBetweenCharacters) {
  // The data folder's menu font, loaded second, so it is index 1.
  std::filesystem::copy_file(std::filesystem::path(TALVINOR_DATA_DIR) / "fonts" / "lato.ttf",
                             dir_.Path() / "fonts" / "lato.ttf");
  ASSERT_FALSE(v_->LoadFont("lato.ttf", 16));
  constexpr Font kMenu = 1;
  struct Case {
    const char* name;
    std::string text;
    size_t at, bytes;  // a character of the text: its first byte and its length in bytes
  };
  const Case cases[] = {
      {"one byte", "Slot 1", 5, 1},
      {"two bytes", "ab\u00e9cd", 2, 2},
      {"three bytes", "ab\u20accd", 2, 3},
      {"four bytes", "\U0001F600cd", 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Measures the first n bytes as MakeStrImage renders them; empty text gives no image, so 0
    // stands for it.
    const auto widthOf = [&](size_t n) {
      return n == 0 ? 0 : v_->MakeStrImage(kMenu, c.text.substr(0, n), false, 0, 255, 255, 255).w;
    };
    const std::int64_t whole = widthOf(c.text.size());
    const std::int64_t before = widthOf(c.at), through = widthOf(c.at + c.bytes);
    // The chosen character must add width, or cutting before it and after it would look the same.
    ASSERT_LT(before, through);
    // At every width, the longest start that ends between two characters and fits; a text as
    // wide as the width whole.
    for (std::int64_t w = 0; w <= whole; ++w) {
      size_t longest = 0;
      for (size_t n = 1; n <= c.text.size(); ++n) {
        const bool between =
            n == c.text.size() || (static_cast<unsigned char>(c.text[n]) & 0xC0) != 0x80;
        if (between && widthOf(n) <= w) longest = n;
      }
      // The reference is a scan over every start; FitStr must agree at every width from 0 to the
      // whole text's.
      EXPECT_EQ(v_->FitStr(kMenu, c.text, w), longest) << "width " << w;
    }
  }
}

// Lines and outlines: with alpha 128 white over black a pixel blended once is 127, twice 191.
using Pixels = std::set<std::pair<std::int64_t, std::int64_t>>;

// Any value other than 0 or 127, a second blend included, fails here. The set returned holds the
// pixels blended once.
Pixels blendedOnce(std::span<std::uint8_t> buf, std::int64_t w, std::int64_t h) {
  Pixels once;
  for (std::int64_t y = 0; y < h; ++y) {
    for (std::int64_t x = 0; x < w; ++x) {
      const Bgra p = bgraAt(buf, w, x, y);
      EXPECT_TRUE(p[0] == 0 || p[0] == 127) << x << "," << y << " blended " << int(p[0]);
      if (p[0] == 127) once.insert({x, y});
    }
  }
  return once;
}

// The pixels x0..x1 of row y, and y0..y1 of column x.
Pixels rowOf(std::int64_t y, std::int64_t x0, std::int64_t x1) {
  Pixels row;
  for (std::int64_t x = x0; x <= x1; ++x) row.insert({x, y});
  return row;
}

Pixels columnOf(std::int64_t x, std::int64_t y0, std::int64_t y1) {
  Pixels column;
  for (std::int64_t y = y0; y <= y1; ++y) column.insert({x, y});
  return column;
}

struct LineCase {
  const char* name;
  std::int64_t x1, y1, x2, y2;
  Pixels expected;
};

class LineTest : public testing::TestWithParam<LineCase> {};

TEST_P(LineTest, BlendsEachPixelOfTheLineOnce) {
  const LineCase& c = GetParam();
  std::vector<std::uint8_t> buf(16 * 8 * 4, 0);
  // A 16 x 8 black buffer; each expected set lists every pixel the line must blend.
  putLine(buf, 16, 8, c.x1, c.y1, c.x2, c.y2, 255, 255, 255, 128);
  EXPECT_EQ(blendedOnce(buf, 16, 8), c.expected);
}

// Lines running past the buffer are cut there, not moved: the row from -5 to 5 keeps x 0 to 5.
// Lines wholly outside blend nothing, and direction does not change the pixels.
INSTANTIATE_TEST_SUITE_P(
    Bresenham, LineTest,
    testing::Values(
        LineCase{"Shallow", 0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        LineCase{"SinglePoint", 5, 5, 5, 5, {{5, 5}}},
        LineCase{
            "StartsOffTheBuffer", -5, 0, 5, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
        LineCase{"UpwardsVertical", 2, 4, 2, 1, {{2, 4}, {2, 3}, {2, 2}, {2, 1}}},
        LineCase{"Diagonal", 3, 3, 0, 0, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        LineCase{"EntirelyOutside", 20, 0, 30, 5, {}},
        // Straight lines cut at each edge of the 16 x 8 buffer, in both directions.
        LineCase{"RowCutAtTheRight", 20, 6, 12, 6, rowOf(6, 12, 15)},
        LineCase{"RowAcrossTheWholeBuffer", -100, 3, 100, 3, rowOf(3, 0, 15)},
        LineCase{"RowAboveTheBuffer", 0, -1, 5, -1, {}},
        LineCase{"RowBelowTheBuffer", 5, 8, 0, 8, {}},
        LineCase{"ColumnCutAtTheTop", 7, -4, 7, 2, columnOf(7, 0, 2)},
        LineCase{"ColumnCutAtTheBottom", 15, 30, 15, 5, columnOf(15, 5, 7)},
        LineCase{"ColumnLeftOfTheBuffer", -1, 0, -1, 7, {}},
        LineCase{"ColumnRightOfTheBuffer", 16, 7, 16, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RectCase {
  const char* name;
  std::int64_t w, h;
};

class OutlineTest : public testing::TestWithParam<RectCase> {};

// Drawn at -5, -3 from the centre (16, 8) of 32 x 16, the corner is buffer 11, 5. The fill's
// border is therefore columns 11 and 11 + w - 1 and rows 5 and 5 + h - 1. The outline must blend
// exactly those, each once. That is 2w + 2h - 4 pixels with the corners counted once, so a 2 x 2
// square gives 4.
TEST_P(OutlineTest, OutlineBlendsTheBorderOfTheFillOnce) {
  const RectCase c = GetParam();
  auto outline = makeBufferContext(32, 16);
  auto fill = makeBufferContext(32, 16);
  outline->DrawRect(-5, -3, c.w, c.h, 255, 255, 255, 128, false);
  fill->DrawRect(-5, -3, c.w, c.h, 255, 255, 255, 128, true);
  const Pixels border = blendedOnce(EngineProbe::pixels(*outline), 32, 16);
  Pixels fillBorder;
  for (const auto& p : blendedOnce(EngineProbe::pixels(*fill), 32, 16)) {
    const auto [x, y] = p;
    if (x == 11 || y == 5 || x == 11 + c.w - 1 || y == 5 + c.h - 1) fillBorder.insert(p);
  }
  EXPECT_EQ(border.size(), static_cast<size_t>(2 * c.w + 2 * c.h - 4));
  EXPECT_EQ(border, fillBorder);
}

INSTANTIATE_TEST_SUITE_P(Sizes, OutlineTest,
                         testing::Values(RectCase{"TwoByTwo", 2, 2}, RectCase{"TenByFour", 10, 4},
                                         RectCase{"Tall", 3, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FillRect, ClipsToTheBufferAndUsesTheColourOrder) {
  std::vector<std::uint8_t> buf(8 * 6 * 4, 0);
  // Here coordinates are buffer positions. The rectangle at -2, 4 of size 5 x 9 keeps x 0 to 2 and
  // y 4 to 5, six pixels.
  putFillRect(buf, 8, 6, -2, 4, 5, 9, 10, 20, 30, 255);
  std::int64_t filled = 0;
  for (std::int64_t y = 0; y < 6; ++y) {
    for (std::int64_t x = 0; x < 8; ++x) {
      const bool inside = x < 3 && y >= 4;
      // Full alpha fits value * 255 / 256 rounded down: blue 30 lands as 29, green 20 as 19, red
      // 10 as 9.
      const Bgra expected = inside ? Bgra{29, 19, 9, 0} : Bgra{0, 0, 0, 0};
      EXPECT_EQ(bgraAt(buf, 8, x, y), expected) << x << "," << y;
      filled += inside;
    }
  }
  EXPECT_EQ(filled, 6);
  // x 8 is just past the right edge and a width of 0 is empty, so neither call may change a pixel.
  putFillRect(buf, 8, 6, 8, 0, 3, 3, 255, 255, 255, 255);
  putFillRect(buf, 8, 6, 0, 0, 0, 3, 255, 255, 255, 255);
  EXPECT_EQ(bgraAt(buf, 8, 0, 0), (Bgra{0, 0, 0, 0}));
  EXPECT_EQ(bgraAt(buf, 8, 7, 0), (Bgra{0, 0, 0, 0}));
}

}  // namespace
}  // namespace talvinor::video

#include "play/meta/credits.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/core.hpp"
#include "core/low/low.hpp"
#include "play/font.hpp"
#include "play/meta/meta_folder.hpp"
#include "screen_probe.hpp"
#include "skip_keys.hpp"
#include "support/audio_probe.hpp"
#include "support/driver.hpp"
#include "support/game_folder.hpp"

namespace talvinor {
namespace {

using test::Driver;
using test::Script;

std::int64_t lineCount(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::int64_t n = 0;
  for (std::string line; std::getline(in, line);) ++n;
  return n;
}

// The topmost row with text on it: several pixels of the credits' grey (240) where the first
// line is centred; a lone star of the background is not text.
std::int64_t topTextRow(const Driver& d) {
  for (std::int64_t y = -360; y < 360; ++y) {
    int grey = 0;
    for (std::int64_t x = -80; x < 80; ++x) {
      if (test::ColoursNear(d.Pixel(x, y), 0xf0f0f0, 4)) ++grey;
    }
    if (grey >= 4) return y;
  }
  return 360;
}

TEST(Credits, ScrollUpAtAConstantSpeedAndEndAfterTheirTime) {
  Driver d(TALVINOR_DATA_DIR);
  const std::int64_t n = lineCount(TALVINOR_DATA_DIR "/langs/en/credits.txt");
  ASSERT_GT(n, 10);
  const std::int64_t step = d.Ctx().FontHeight(font::FontCredits) + 2;
  const std::int64_t height = d.Ctx().VideoH();
  // The first line's top at `ms` after the start: from the bottom edge up by the whole text
  // and the screen's height in 89 seconds.
  const auto firstTop = [&](std::int64_t ms) {
    return (height >> 1) - (n * step + height) * ms / 89000;
  };
  d.St().Playstate.Loc = "CREDITS";
  const std::int64_t t0 = d.Now();
  std::vector<std::int64_t> tops;
  Script s;
  std::int64_t last = 0;
  for (std::int64_t ms : {5000, 10000, 20000}) {
    s.Pass().Advance(ms - last).After([&, ms] {
      ASSERT_EQ(d.Now() - t0, ms);
      tops.push_back(topTextRow(d));
      // The glyphs of the first line start inside its line.
      EXPECT_GE(tops.back(), firstTop(ms));
      EXPECT_LT(tops.back(), firstTop(ms) + step);
    });
    last = ms;
  }
  s.Pass().Advance(69000).After([&] { EXPECT_EQ(d.Now() - t0, 89000); });  // f = 1: still on
  s.Pass().Advance(1);                                                     // f > 1: over
  ASSERT_FALSE(d.RunLocation(meta::Credits, s));
  EXPECT_FALSE(d.RanOut());
  EXPECT_EQ(d.Passes(), 5);
  ASSERT_EQ(tops.size(), 3u);
  // The same glyphs, moved up by exactly the distance of the scroll.
  EXPECT_EQ(tops[0] - tops[1], firstTop(5000) - firstTop(10000));
  EXPECT_EQ(tops[1] - tops[2], firstTop(10000) - firstTop(20000));
  EXPECT_FALSE(d.St().Playstate.Terminate);
  EXPECT_EQ(d.St().Playstate.Loc, "META");
  EXPECT_EQ(d.St().Playstate.PrevLoc, "CREDITS");
}

// A line is drawn until it has wholly passed the top edge: with the first line's top a third of
// a line above the edge, its lower part still shows above the second line.
TEST(Credits, TheTopLineShowsUntilItIsWhollyPastTheEdge) {
  Driver d(TALVINOR_DATA_DIR);
  const std::int64_t n = lineCount(TALVINOR_DATA_DIR "/langs/en/credits.txt");
  const std::int64_t step = d.Ctx().FontHeight(font::FontCredits) + 2;
  const std::int64_t height = d.Ctx().VideoH();
  const std::int64_t ms = (height + step / 3) * 89000 / (n * step + height) + 1;
  const std::int64_t firstTop = (height >> 1) - (n * step + height) * ms / 89000;
  ASSERT_LT(firstTop, -(height >> 1));
  ASSERT_GT(firstTop, -(height >> 1) - step + 4);
  Script s;
  s.Pass().Advance(ms).After([&] { EXPECT_LT(topTextRow(d), firstTop + step); });
  s.Pass().Key(SDL_SCANCODE_F10);
  ASSERT_FALSE(d.RunLocation(meta::Credits, s));
}

TEST(Credits, KeysEndThemEarly) {
  for (const test::SkipKeys& c : test::SkipKeyCases()) {
    SCOPED_TRACE(c.name);
    Driver d(TALVINOR_DATA_DIR);
    Script s;
    s.Pass().Advance(20);
    s.Pass().Advance(20);
    for (SDL_Scancode key : c.keys) s.Key(key);
    ASSERT_FALSE(d.RunLocation(meta::Credits, s));
    EXPECT_FALSE(d.RanOut());
    EXPECT_EQ(d.Passes(), 2);
    EXPECT_EQ(d.St().Playstate.Terminate, c.terminate);
    EXPECT_EQ(d.St().Playstate.Loc, "META");
  }
}

TEST(Credits, EmptyCreditsScrollNothingForTheirWholeTime) {
  test::GameFolder folder;
  folder.Write("langs/en/credits.txt", "");
  Driver d(folder.Path());
  Script s;
  s.Pass().Advance(89000);
  s.Pass().Advance(1);
  ASSERT_FALSE(d.RunLocation(meta::Credits, s));
  EXPECT_FALSE(d.RanOut());
  EXPECT_EQ(d.Passes(), 2);
}

TEST(Credits, AMissingCreditsFileEndsTheGame) {
  test::GameFolder folder;
  Driver d(folder.Path());
  const Error err = d.RunLocation(meta::Credits, Script{});
  ASSERT_TRUE(err);
  EXPECT_NE(err.Message().find("credits.txt"), std::string::npos) << err.Message();
  EXPECT_EQ(d.Passes(), 0);
}

TEST(Credits, Snapshot) {
  Driver d(TALVINOR_DATA_DIR);
  const auto lines = low::ReadStrings(d.Ctx().LangFullDir() + "/credits.txt");
  ASSERT_TRUE(lines);
  Script s;
  s.Pass().Advance(20000).After([&] {
    // The first line centred across the screen at its place in the scroll.
    const std::int64_t n = lineCount(TALVINOR_DATA_DIR "/langs/en/credits.txt");
    const std::int64_t step = d.Ctx().FontHeight(font::FontCredits) + 2;
    const std::int64_t h = d.Ctx().VideoH();
    const std::string first = "TALVINOR";
    const video::StrImage ref =
        d.Ctx().MakeStrImage(font::FontCredits, first, false, 0, 255, 255, 255);
    const std::int64_t firstTop = (h >> 1) - (n * step + h) * 20000 / 89000;
    EXPECT_EQ(test::TextMisses(d, font::FontCredits, first, -(ref.w >> 1), firstTop, 240), 0);
    // The whole screen: the credits' own background, and every line centred, one step below the
    // one before, light grey (240) with no box.
    const auto backgr = d.Ctx().LoadAnimage("meta/backgr_credits.png");
    ASSERT_TRUE(backgr);
    test::ExpectedScreen screen(d);
    screen.Picture(**backgr, 0, 0);
    std::int64_t top = firstTop;
    for (const std::string& line : *lines) {
      const video::StrImage text =
          d.Ctx().MakeStrImage(font::FontCredits, line, false, 0, 255, 255, 255);
      screen.Text(text, -(text.w >> 1), top, 0, 0xf0f0f0);
      top += step;
    }
    EXPECT_EQ(screen.Misses(), 0);
    EXPECT_TRUE(test::MusicIs(d.Ctx(), "stfoland"));
    d.Snapshot("credits");
  });
  s.Pass().Advance(20).Key(SDL_SCANCODE_ESCAPE);
  ASSERT_FALSE(d.RunLocation(meta::Credits, s));
}

}  // namespace
}  // namespace talvinor

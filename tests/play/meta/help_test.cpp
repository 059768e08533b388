#include "play/meta/help.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/core.hpp"
#include "core/low/low.hpp"
#include "play/font.hpp"
#include "play/meta/local.hpp"
#include "play/state/state.hpp"
#include "screen_probe.hpp"
#include "support/driver.hpp"
#include "support/engine_probe.hpp"
#include "support/game_folder.hpp"

namespace talvinor {

using test::EngineProbe;
namespace {

using test::Driver;
using test::Script;

// Runs the help screen as the menu would, with the menu's background and going-back sound.
struct HelpRun {
  explicit HelpRun(Driver& driver) : d(driver) {}

  Error operator()(Script script) {
    return d.RunLocation(
        [&](core::Context& ctx, state::States& st) -> Error {
          meta::Local& local = st.Local.Make<meta::Local>();
          local.backgr = backgr = ctx.LoadAnimage("meta/backgr_menu.png").value_or(nullptr);
          local.wdrop_rev = back = ctx.LoadSound("meta/wdrop_rev").value_or(nullptr);
          auto next = meta::help(ctx, st);
          if (!next) return next.error();
          result = *next;
          return {};
        },
        std::move(script));
  }
  bool backPlayed() const { return back && EngineProbe::channel(*back) != -2; }

  Driver& d;
  video::AnimageRef backgr;
  audio::SoundRef back;
  std::optional<std::string> result;
};

TEST(Help, EscapeGoesBackToTheMenuAndF10EndsTheGame) {
  struct Case {
    const char* name;
    std::vector<SDL_Scancode> keys;
    const char* next;
    bool terminate;
    bool sound;
  };
  const Case cases[] = {
      {"Escape", {SDL_SCANCODE_ESCAPE}, "menu", false, true},
      {"F10", {SDL_SCANCODE_F10}, "", true, false},
      {"F10 wins over Escape", {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_F10}, "", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Driver d(TALVINOR_DATA_DIR);
    HelpRun help(d);
    Script s;
    // Keys that the menu or the intro use do nothing here.
    s.Pass()
        .Advance(20)
        .Key(SDL_SCANCODE_RETURN)
        .Key(SDL_SCANCODE_SPACE)
        .Key(SDL_SCANCODE_DOWN)
        .After([&] { EXPECT_FALSE(help.result); });
    s.Pass().Advance(20);
    for (SDL_Scancode key : c.keys) s.Key(key);
    ASSERT_FALSE(help(s));
    EXPECT_FALSE(d.RanOut());
    ASSERT_TRUE(help.result);
    EXPECT_EQ(*help.result, c.next);
    EXPECT_EQ(d.St().Playstate.Terminate, c.terminate);
    ASSERT_TRUE(help.back) << "the going-back sound is part of the game's data";
    EXPECT_EQ(help.backPlayed(), c.sound);
  }
}

TEST(Help, AMissingHelpFileIsAnError) {
  test::GameFolder folder;
  Driver d(folder.Path());
  HelpRun help(d);
  const Error err = help(Script{});
  ASSERT_TRUE(err);
  EXPECT_NE(err.Message().find("help.txt"), std::string::npos) << err.Message();
  EXPECT_FALSE(help.result);
  EXPECT_EQ(d.Passes(), 0);
}

TEST(Help, EachLineIsAParagraphBelowThePreviousOne) {
  Driver d(TALVINOR_DATA_DIR);
  core::Context& ctx = d.Ctx();
  const std::int64_t fh = ctx.FontHeight(font::FontHelp);
  std::string paragraph;
  for (int i = 0; i < 75; ++i) paragraph += "word ";
  struct Case {
    const char* name;
    std::string text;
    std::int64_t minAdvance, maxAdvance;
  };
  const Case cases[] = {
      {"an empty line", "", fh + 4, fh + 4},
      {"one row", "HOW TO PLAY", fh + 4, fh + 4},
      {"a line wider than the screen wraps", paragraph, 2 * fh + 4, 5 * fh + 4},
  };
  meta::printState cursor(ctx);
  EXPECT_EQ(cursor.w, ctx.VideoW() - 16);
  EXPECT_EQ(cursor.x, 8 - ctx.VideoW() / 2);
  EXPECT_EQ(cursor.y0, 8 - ctx.VideoH() / 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cursor.reset();
    cursor.print(c.text);
    EXPECT_GE(cursor.y - cursor.y0, c.minAdvance);
    EXPECT_LE(cursor.y - cursor.y0, c.maxAdvance);
  }
}

// The help screen as it should look: the menu background, and from 8 pixels inside the top-left
// corner down, each line of the help text wrapped 16 pixels narrower than the screen, light grey
// (240) on a box of black at alpha 192. A drawn line moves the next one down by its height and 4
// pixels, an empty line by the help font's height and 4.
test::ExpectedScreen helpScreen(Driver& d, const video::Animage& backgr,
                                const std::vector<std::string>& lines) {
  core::Context& ctx = d.Ctx();
  const std::int64_t w = ctx.VideoW(), h = ctx.VideoH();
  test::ExpectedScreen screen(d);
  screen.Picture(backgr, 0, 0);
  std::int64_t top = 8 - (h >> 1);
  for (const std::string& line : lines) {
    const video::StrImage text =
        ctx.MakeStrImage(font::FontHelp, line, true, w - 16, 255, 255, 255);
    screen.Text(text, 8 - (w >> 1), top, 192, 0xf0f0f0);
    top += (text.image ? text.h : ctx.FontHeight(font::FontHelp)) + 4;
  }
  EXPECT_LE(top, (h >> 1) + 4) << "the help text no longer fits on the screen";
  return screen;
}

TEST(Help, Snapshot) {
  Driver d(TALVINOR_DATA_DIR);
  HelpRun help(d);
  const auto lines = low::ReadStrings(d.Ctx().LangFullDir() + "/help.txt");
  ASSERT_TRUE(lines);
  ASSERT_GT(lines->size(), 3u);
  Script s;
  // Every pass draws the whole screen anew, the later ones as the first.
  for (int pass = 1; pass <= 3; ++pass) {
    s.Pass().Advance(20).After([&, pass] {
      SCOPED_TRACE("pass " + std::to_string(pass));
      ASSERT_TRUE(help.backgr);
      EXPECT_EQ(helpScreen(d, *help.backgr, *lines).Misses(), 0);
      if (pass == 1) d.Snapshot("help");
    });
  }
  s.Pass().Advance(20).Key(SDL_SCANCODE_ESCAPE);
  ASSERT_FALSE(help(s));
}

}  // namespace
}  // namespace talvinor

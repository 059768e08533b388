/*
 * Tests the tower roof location on the game data. The exit to the room starts an ending that turns
 * to the sky, fades to black and leaves for the credits; the tests also cover Escape before the
 * ending, an item in hand blocking the exit, the first visit's text and entry orientation, and the
 * files the location needs. atTheExit prepares a game that has already seen the roof and came from
 * the tower room, then aims fixed look at the exit; each test appends its passes after it. The
 * ending's steps are followed through toweroof::Local's flags skyRotDone, fadeoutDone and faded.
 */
#include "play/locs/toweroof/toweroof.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/core.hpp"
#include "play/font.hpp"
#include "play/locs/panorama_aim.hpp"
#include "play/locs/toweroof/exits.hpp"
#include "support/audio_probe.hpp"
#include "support/driver.hpp"
#include "support/game_folder.hpp"
#include "support/test_location.hpp"
#include "support/text_probe.hpp"

namespace talvinor {
namespace {

using test::Driver;
using test::Script;

const std::filesystem::path kData = TALVINOR_DATA_DIR;

void expectOrient(Driver& d, double yaw, double pitch) {
  const auto [y, p] = d.Ctx().Orient();
  EXPECT_NEAR(y, yaw, 1e-9);
  EXPECT_NEAR(p, pitch, 1e-9);
}

// Samples 15 points across the view (five columns by three rows); any nonzero pixel means the
// screen is not black.
bool blackScreen(const Driver& d) {
  for (const std::int64_t x : {-600, -200, 0, 300, 630}) {
    for (const std::int64_t y : {-350, 0, 350}) {
      if (d.Pixel(x, y) != 0) return false;
    }
  }
  return true;
}

// Up the tower, past the first visit's text, in fixed look over the way down.
void atTheExit(Driver& d, Script& s) {
  d.St().Playstate.Begin();
  d.St().Playstate.NextLoc.clear();
  // RoofVisited skips the first visit's text, so Tab reaches fixed look at once.
  d.St().Playstate.RoofVisited = true;
  d.St().Playstate.PrevLoc = "toweroom";
  s.Pass();
  s.Pass().Advance(600).Key(SDL_SCANCODE_TAB).After([&] {
    test::AimAt(d.Ctx(), "toweroof/exit_room");
  });
}

TEST(Toweroof, TheWayDownTurnsToTheSkyFadesToBlackAndRollsTheCredits) {
  Driver d(kData);
  const state::Control& c = d.St().Control;
  auto local = [&] { return d.St().Local.As<toweroof::Local>(); };
  Script s;
  atTheExit(d, s);
  // A click on the exit makes the view passive and starts a cubic turn to 170/90 over 3000 ms.
  s.Pass().Advance(20).Click(0).After([&] {
    EXPECT_EQ(c.Mode, state::ModePassive);
    EXPECT_TRUE(c.Rotating && c.RotCubic);
    EXPECT_EQ(c.RotToYaw, 170);
    EXPECT_EQ(c.RotToPitch, 90);
    EXPECT_EQ(c.RotDuration, 3000);
  });
  // Nothing but quitting acts during the ending.
  s.Pass().Advance(1500).Key(SDL_SCANCODE_ESCAPE).Key(SDL_SCANCODE_TAB).Click(1).After([&] {
    EXPECT_EQ(c.Mode, state::ModePassive);
    EXPECT_FALSE(c.Exit);
  });
  // At 3000 ms the view is on target; the turn and the fade have not yet moved on.
  s.Pass().Advance(1500).After([&] {
    expectOrient(d, 170, 90);
    EXPECT_FALSE(c.Fading);
  });
  // One more millisecond ends the turn and sets skyRotDone; the fade starts only in the following
  // pass.
  s.Pass().Advance(1).After([&] {
    EXPECT_FALSE(c.Rotating);
    EXPECT_TRUE(local()->skyRotDone);
    EXPECT_FALSE(c.Fading);
    EXPECT_TRUE(test::MusicIs(d.Ctx(), "isladelsol"));
    EXPECT_FALSE(test::SoundPlaying(d.Ctx(), "crow"));
    EXPECT_FALSE(test::SoundPlaying(d.Ctx(), "weep"));
  });
  s.Pass().After([&] {
    // That pass clears skyRotDone again and starts a 4500 ms cubic fade out.
    EXPECT_FALSE(local()->skyRotDone);
    EXPECT_TRUE(c.Fading && c.FadeOut && c.FadeCubic);
    EXPECT_EQ(c.FadeDuration, 4500);
    // The ending's two sounds start with the fade, and its last track "_", which the game has
    // no file for, silences the music.
    EXPECT_TRUE(test::SoundPlaying(d.Ctx(), "crow"));
    EXPECT_TRUE(test::SoundPlaying(d.Ctx(), "weep"));
    EXPECT_EQ(Mix_PlayingMusic(), 0);
  });
  s.Pass();  // the fade begins
  s.Pass().Advance(4500).After([&] {
    EXPECT_TRUE(c.Fading);
    EXPECT_FALSE(c.Exit);
  });
  // Past 4500 ms the fade ends and sets fadeoutDone; Exit follows a pass later.
  s.Pass().Advance(1).After([&] {
    EXPECT_TRUE(local()->fadeoutDone);
    EXPECT_FALSE(c.Exit);
  });
  s.Pass().After([&] {
    // The location leaves by itself for CREDITS, so this script needs no F10.
    EXPECT_TRUE(c.Exit);
    EXPECT_TRUE(local()->faded);
    EXPECT_TRUE(blackScreen(d)) << "the picture left for the credits is black";
  });
  ASSERT_FALSE(d.RunLocation(toweroof::Play, s));
  EXPECT_FALSE(d.RanOut());
  EXPECT_EQ(d.St().Playstate.Loc, "CREDITS");
}

TEST(Toweroof, EscapeBeforeTheEndingLeavesForTheMenuWithoutClearing) {
  Driver d(kData);
  Script s;
  atTheExit(d, s);
  s.Pass().Advance(20);
  // Escape in fixed look, before any click, leaves without fading, so the screen still shows the
  // roof.
  s.Pass().Advance(20).Key(SDL_SCANCODE_ESCAPE).After([&] {
    EXPECT_FALSE(d.St().Local.As<toweroof::Local>()->faded);
    EXPECT_FALSE(blackScreen(d));
  });
  ASSERT_FALSE(d.RunLocation(toweroof::Play, s));
  EXPECT_EQ(d.St().Playstate.Loc, "META");
}

TEST(Toweroof, WithAnItemInHandTheExitNeitherShowsNorStartsTheEnding) {
  struct Case {
    const char* item;
    const char* label;
    state::CursorMode cursor;
  };
  // An empty hand shows exit_room with the exit cursor; a globe gives no label and the look
  // cursor.
  const Case cases[] = {{"", "exit_room", state::CursorExit}, {"globe", "", state::CursorLook}};
  // One engine for all cases, as one game would run them.
  Driver d(kData);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.item);
    d.St().Playstate = {};
    std::string label = "unset";
    state::CursorMode cursor = state::CursorDef;
    test::TestLocation loc;
    loc.panorama = false;
    loc.own = [&](master::Mastermind& mm) {
      mm.Add(std::make_unique<toweroof::Exitsmaster>(),
             std::make_unique<test::HoverProbe>(&label, &cursor));
    };
    Script s;
    atTheExit(d, s);
    s.Pass().After([&] { d.St().Control.Item = k.item; });
    s.Pass().After([&] {
      EXPECT_EQ(label, k.label);
      EXPECT_EQ(cursor, k.cursor);
    });
    // Only the item case clicks, since a click with an empty hand would start the ending.
    if (*k.item != '\0') {
      s.Pass().Click(0).After([&] {
        EXPECT_EQ(d.St().Control.Mode, state::ModeFixedlook);
        EXPECT_FALSE(d.St().Control.Rotating);
      });
    }
    s.Pass().Key(SDL_SCANCODE_F10);
    ASSERT_FALSE(d.RunLocation(loc.Fn(), s));
  }
}

TEST(Toweroof, FirstVisitHoldsTheViewForItsTextAndEntryFromTheRoomFacesNorth) {
  struct Case {
    const char* prev;
    bool visited;
    double yaw, pitch;
    bool text;
  };
  // From toweroom on a first visit the view faces 0/0 and the one visit text holds it in describe
  // mode. From META after a visit, the view keeps -30/10 in free look.
  const Case cases[] = {{"toweroom", false, 0, 0, true}, {"META", true, -30, 10, false}};
  // One engine for all cases, as one game would run them.
  Driver d(kData);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.prev);
    d.St().Playstate = {};
    d.St().Playstate.PrevLoc = k.prev;
    d.St().Playstate.RoofVisited = k.visited;
    d.Ctx().SetOrient(-30, 10);
    const state::Control& c = d.St().Control;
    Script s;
    s.Pass().After([&] {
      expectOrient(d, k.yaw, k.pitch);
      // The roof, its music and wind, and the player's steps.
      EXPECT_GT(test::PanoramaShare(d.Ctx(), "toweroof/toweroof.webp"), 0.9);
      EXPECT_TRUE(test::MusicIs(d.Ctx(), "isladelsol"));
      EXPECT_TRUE(test::SoundPlaying(d.Ctx(), "loops/windloop"));
      EXPECT_TRUE(test::SoundStarted(d.Ctx(), "walk_tower"));
      EXPECT_TRUE(d.St().Playstate.RoofVisited);
      EXPECT_EQ(c.Mode, k.text ? state::ModeDescribe : state::ModeFreelook);
      EXPECT_EQ(c.Descripts,
                k.text ? std::vector<std::string>{"visit_dscr1"} : std::vector<std::string>{});
    });
    s.Pass().Move(60, 0).After([&] {
      const auto [yaw, pitch] = d.Ctx().Orient();
      // The 60-pixel move leaves the yaw unchanged only while the text holds the view.
      EXPECT_EQ(yaw == k.yaw, k.text) << "the view is held only for the text";
    });
    s.Pass().Key(SDL_SCANCODE_F10);
    ASSERT_FALSE(d.RunLocation(toweroof::Play, s));
  }
}

TEST(Toweroof, OnlyItsTextsAreNeededToRun) {
  // The stand-in folder has none of the roof's files. Without its texts the location fails;
  // with them it runs, and without the exit's zone a click starts nothing.
  for (const bool texts : {false, true}) {
    SCOPED_TRACE(texts);
    test::GameFolder folder;
    // An empty list is enough for the texts file to load.
    if (texts) folder.Write("langs/en/toweroof.json", "[]");
    Driver d(folder.Path());
    d.St().Playstate.RoofVisited = true;
    Script s;  // without its texts the location fails before its first pass
    if (texts) {
      s.Pass();
      s.Pass().Key(SDL_SCANCODE_TAB);
      // With no exit zone to hit, the click leaves fixed look as it was.
      s.Pass().Click(0).After([&] { EXPECT_EQ(d.St().Control.Mode, state::ModeFixedlook); });
      s.Pass().Key(SDL_SCANCODE_F10);
    }
    const Error err = d.RunLocation(toweroof::Play, s);
    // Without the texts file the error names it and comes before any pass runs.
    EXPECT_EQ(static_cast<bool>(err), !texts);
    if (err) {
      EXPECT_NE(err.Message().find("toweroof.json"), std::string::npos) << err.Message();
    }
  }
}

TEST(Toweroof, SnapshotLookingAtTheWayDown) {
  Driver d(kData);
  Script s;
  atTheExit(d, s);
  s.Pass().Advance(20);
  // Two 20 ms passes after aiming let the label be drawn before it is read.
  s.Pass().Advance(20).After([&] {
    // The pointer at the centre over the exit: its label in yellow beside it.
    EXPECT_EQ(
        test::TextMisses(d, font::FontCursor, d.Ctx().LangGet("exit_room"), 8, 8, 0xffff00, 2), 0);
    d.Snapshot("toweroof_exit_room");
  });
  s.Pass().Key(SDL_SCANCODE_F10);
  ASSERT_FALSE(d.RunLocation(toweroof::Play, s));
}

}  // namespace
}  // namespace talvinor

/*
 * Tests the sponge start location on the game's own data: the opening of a new game, the entry
 * orientation for each previous location, the two exits, hover labels and cursors, the colour
 * well's answers to its buttons, the well animation, the error when the well's data is absent, and
 * travel through the location table. Several tests run all their cases on one Driver and reset
 * only Playstate before each case, so the engine and its loaded world carry over as in one game. A
 * case enters fixed look with Tab. test::AimAt then turns the view so the zone lies under the
 * centred pointer, and the next pass's click or hover acts on it.
 */
#include "play/locs/sponge/sponge.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/core.hpp"
#include "play/font.hpp"
#include "play/locs/panorama_aim.hpp"
#include "play/locs/sponge/exits.hpp"
#include "play/locs/sponge/well.hpp"
#include "play/play.hpp"
#include "support/audio_probe.hpp"
#include "support/driver.hpp"
#include "support/engine_probe.hpp"
#include "support/game_folder.hpp"
#include "support/test_location.hpp"
#include "support/text_probe.hpp"

namespace talvinor {

using test::EngineProbe;
namespace {

using test::Driver;
using test::Script;
using Items = std::vector<std::string>;

// Game data directory fixed at build time.
const std::filesystem::path kData = TALVINOR_DATA_DIR;

// A 1e-9 tolerance lets orientations reached by rotation steps match the plain target numbers.
void expectOrient(Driver& d, double yaw, double pitch) {
  const auto [y, p] = d.Ctx().Orient();
  EXPECT_NEAR(y, yaw, 1e-9);
  EXPECT_NEAR(p, pitch, 1e-9);
}

// A game in progress, past its opening, with the new game's inventory.
void begun(Driver& d, const std::string& prev = "META") {
  // Begin gives the new game's inventory. Clearing NextLoc and setting Begun skip the opening, so
  // the location is entered as a later visit. The previous location then chooses the entry
  // orientation.
  d.St().Playstate.Begin();
  d.St().Playstate.NextLoc.clear();
  d.St().Playstate.Begun = true;
  d.St().Playstate.PrevLoc = prev;
}

TEST(Sponge, OpeningTurnsDownFromTheSkyWhileFadingInThenShowsTheVisitTexts) {
  Driver d(kData);
  d.St().Playstate.Begin();
  d.St().Playstate.NextLoc.clear();
  d.Ctx().SetOrient(-30, 10);
  const state::Control& c = d.St().Control;
  Script s;
  s.Pass().After([&] {
    EXPECT_TRUE(d.St().Playstate.Begun);
    // The opening puts the view in the sky and hands it to a cubic rotation back to 20/0 over 5000
    // ms. Look mode is passive meanwhile, and free look is remembered for afterwards.
    expectOrient(d, -160, 90);
    EXPECT_EQ(c.Mode, state::ModePassive);
    EXPECT_EQ(c.PrePassiveMode, state::ModeFreelook);
    EXPECT_TRUE(c.Rotating && c.RotCubic);
    EXPECT_EQ(c.RotToYaw, 20);
    EXPECT_EQ(c.RotToPitch, 0);
    EXPECT_EQ(c.RotDuration, 5000);
    EXPECT_TRUE(c.Fading && c.FadeCubic);
    EXPECT_FALSE(c.FadeOut);
    EXPECT_EQ(c.FadeDuration, 5000);
    // A fly buzzes by instead of the walk of later entries.
    EXPECT_TRUE(test::SoundStarted(d.Ctx(), "buzzlet"));
    EXPECT_FALSE(test::SoundStarted(d.Ctx(), "walk_sponge"));
  });
  s.Pass();  // the rotation and the fade begin together
  // Half way, along the half turn from 200 down to 20; the look-mode switch and Escape do not
  // act while the opening runs.
  s.Pass().Advance(2500).Key(SDL_SCANCODE_TAB).Key(SDL_SCANCODE_ESCAPE).After([&] {
    // The cubic curve stands half way at half time: pitch 90 to 0 gives 45, and yaw 200 (the same
    // as -160) to 20 gives 110.
    expectOrient(d, 110, 45);
    EXPECT_EQ(c.Mode, state::ModePassive);
    EXPECT_FALSE(c.Exit);
  });
  s.Pass().Advance(2500).After([&] {
    // At 5000 ms the view is on target but the fade still counts as running; one more millisecond
    // ends it.
    expectOrient(d, 20, 0);
    EXPECT_TRUE(c.Fading);
  });
  // The fade ends in this pass; the texts come only in the next one.
  s.Pass().Advance(1).After([&] {
    EXPECT_FALSE(c.Fading);
    EXPECT_EQ(c.Mode, state::ModePassive);
    EXPECT_TRUE(c.Descripts.empty());
  });
  s.Pass().After([&] {
    EXPECT_EQ(c.Mode, state::ModeDescribe);
    EXPECT_EQ(c.PreDescriptMode, state::ModeFreelook);
    EXPECT_EQ(c.Descripts, (Items{"visit_dscr1", "visit_dscr2", "visit_dscr3"}));
  });
  s.Pass().Move(60, 0).After([&] { expectOrient(d, 20, 0); });  // held still for the texts
  // Three Click(2) passes dismiss the three visit texts one at a time, and free look returns.
  for (int i = 0; i < 3; ++i) s.Pass().Click(2);
  s.Pass().After([&] { EXPECT_EQ(c.Mode, state::ModeFreelook); });
  s.Pass().Move(60, 0).After([&] {
    const auto [yaw, pitch] = d.Ctx().Orient();
    EXPECT_NE(yaw, 20) << "free look turns the view again";
  });
  s.Pass().Key(SDL_SCANCODE_F10);
  ASSERT_FALSE(d.RunLocation(sponge::Play, s));
  EXPECT_FALSE(d.RanOut());
}

// The painted view of the square, as it lies in the panorama.
double paintingShare(Driver& d) {
  // Returns the share of the wimpfen piece's first frame that the panorama shows at the piece's
  // own position, or 0 if the piece fails to load.
  auto painting = d.Ctx().LoadPiece("sponge", "wimpfen", "wimpfen.png");
  if (!painting) return 0;
  const world::Piece& p = **painting;
  return test::PanoramaShare(d.Ctx(), EngineProbe::frames(*p.animage).front(), p.x, p.y);
}

TEST(Sponge, EntersFacingTheWayItCameFrom) {
  struct Case {
    const char* prev;
    double yaw, pitch;
  };
  // cave faces 150/0 and wimpfen faces 170/-30; META matches neither and keeps the -30/10 set
  // before the run.
  const Case cases[] = {{"cave", 150, 0}, {"wimpfen", 170, -30}, {"META", -30, 10}};
  // One engine for all cases, as one game would run them.
  Driver d(kData);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.prev);
    // Only Playstate is reset between cases; the Driver, its engine and its world stay.
    d.St().Playstate = {};
    begun(d, k.prev);
    d.Ctx().SetOrient(-30, 10);
    Script s;
    s.Pass().After([&] {
      expectOrient(d, k.yaw, k.pitch);
      EXPECT_EQ(d.St().Control.Mode, state::ModeFreelook);
      EXPECT_FALSE(d.St().Control.Fading);
      EXPECT_TRUE(d.St().Control.Descripts.empty());
      // The sponge with the painting in it, its music and wind, and the player's steps.
      EXPECT_GT(test::PanoramaShare(d.Ctx(), "sponge/mengersponge.webp"), 0.9);
      EXPECT_GT(paintingShare(d), 0.9);
      EXPECT_TRUE(test::MusicIs(d.Ctx(), "danses"));
      EXPECT_TRUE(test::SoundPlaying(d.Ctx(), "loops/windloop"));
      // Because begun sets Begun, entry plays the walk sound and not the opening's fly.
      EXPECT_TRUE(test::SoundStarted(d.Ctx(), "walk_sponge"));
      EXPECT_FALSE(test::SoundStarted(d.Ctx(), "buzzlet"));
    });
    s.Pass().Key(SDL_SCANCODE_F10);
    ASSERT_FALSE(d.RunLocation(sponge::Play, s));
  }
}

TEST(Sponge, ExitsLeaveOnAClickWithNothingInHand) {
  struct Case {
    const char* zone;
    const char* next;
  };
  const Case cases[] = {{"sponge/exit_cave", "cave"}, {"sponge/exit_wimpfen", "wimpfen"}};
  // One engine for all cases, as one game would run them.
  Driver d(kData);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.zone);
    d.St().Playstate = {};
    begun(d);
    state::Control& c = d.St().Control;
    Script s;
    s.Pass();
    s.Pass().Key(SDL_SCANCODE_TAB).After([&] {
      // Aimed after Tab, because entering fixed look puts the pointer at the screen centre.
      test::AimAt(d.Ctx(), k.zone);
      c.Item = "globe";
    });
    s.Pass().Click(0).After([&] {
      EXPECT_FALSE(c.Exit) << "an item in hand keeps the exit shut";
      EXPECT_EQ(c.Item, "globe");
      // With the hand empty, the next click goes through the exit, and the run ends with Loc set
      // to the exit's target.
      c.Item.clear();
    });
    s.Pass().Click(0);
    ASSERT_FALSE(d.RunLocation(sponge::Play, s));
    EXPECT_FALSE(d.RanOut());
    EXPECT_EQ(d.St().Playstate.Loc, k.next);
  }
}

TEST(Sponge, HoverShowsEachAreasLabelAndCursor) {
  struct Case {
    const char* zone;
    const char* item;
    const char* label;
    state::CursorMode cursor;
  };
  // An exit shows its label and its cursor only with an empty hand; with an item there is no label
  // and the look cursor. The wimpfen exit uses the zoom-in cursor. The colour well keeps its label
  // and zone cursor even with an item in hand.
  const Case cases[] = {
      {"sponge/exit_cave", "", "exit_cave", state::CursorExit},
      {"sponge/exit_cave", "globe", "", state::CursorLook},
      {"sponge/exit_wimpfen", "", "exit_wimpfen", state::CursorZoomin},
      {"sponge/exit_wimpfen", "vase", "", state::CursorLook},
      {"sponge/colorwell", "", "colorwell", state::CursorZone},
      {"sponge/colorwell", "vase", "colorwell", state::CursorZone},
  };
  // One engine for all cases, as one game would run them.
  Driver d(kData);
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.zone) + " with '" + k.item + "'");
    d.St().Playstate = {};
    begun(d);
    std::string label = "unset";
    state::CursorMode cursor = state::CursorDef;
    // Without the panorama the location runs just the sponge's exit and well masters, followed by
    // the probe, so the probe reads what those two wrote.
    test::TestLocation loc;
    loc.panorama = false;
    loc.own = [&](master::Mastermind& mm) {
      mm.Add(std::make_unique<sponge::Exitsmaster>(), std::make_unique<sponge::Wellmaster>(),
             std::make_unique<test::HoverProbe>(&label, &cursor));
    };
    Script s;
    s.Pass();
    s.Pass().Key(SDL_SCANCODE_TAB).After([&] {
      test::AimAt(d.Ctx(), k.zone);
      d.St().Control.Item = k.item;
    });
    // Checked a pass after aiming, so the masters have judged the hover with the new orientation
    // and item.
    s.Pass().After([&] {
      EXPECT_EQ(label, k.label);
      EXPECT_EQ(cursor, k.cursor);
    });
    s.Pass().Key(SDL_SCANCODE_F10);
    ASSERT_FALSE(d.RunLocation(loc.Fn(), s));
  }
}

TEST(Sponge, WellAnswersItsButtonsAndTurnsTheVaseIntoTheStoneHeadOnce) {
  const Items start = {"globe", "vase", "rodent"};
  const Items exchanged = {"globe", "rodent", "stonehead"};
  const Items useFail = {"use_fail1", "use_fail2", "use_fail3"};
  struct Case {
    const char* name;
    const char* item;
    bool used;      // the vase was used on the well before
    bool describe;  // the secondary button in the same pass as the primary one
    bool primary;
    Items texts;  // expected descriptions; several: one of them
    Items items;
    const char* hand;
  };
  // Primary with the vase exchanges it for the stone head (appended to the inventory) and empties
  // the hand. The globe gets one of three failure texts and stays in hand. With both buttons in
  // one pass the primary's answer wins. A used well with the vase shows nothing and leaves the
  // vase in hand.
  const Case cases[] = {
      {"describe",
       "",
       false,
       true,
       false,
       {"colorwell_dscr1", "colorwell_dscr2", "colorwell_dscr3"},
       start,
       ""},
      {"empty hand", "", false, false, true, {"colorwell_act"}, start, ""},
      {"vase",
       "vase",
       false,
       false,
       true,
       {"colorwell_use_vase1", "colorwell_use_vase2"},
       exchanged,
       ""},
      {"globe", "globe", false, false, true, useFail, start, "globe"},
      {"both buttons", "", false, true, true, {"colorwell_act"}, start, ""},
      {"both buttons with the vase",
       "vase",
       false,
       true,
       true,
       {"colorwell_use_vase1", "colorwell_use_vase2"},
       exchanged,
       ""},
      {"both buttons with the globe", "globe", false, true, true, useFail, start, "globe"},
      {"used well", "vase", true, true, true, {}, start, "vase"},
  };
  // One engine for all cases, as one game would run them.
  Driver d(kData);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    d.St().Playstate = {};
    begun(d);
    // WellUsed is set before the run to stand for an earlier use of the vase.
    d.St().Playstate.WellUsed = k.used;
    state::Control& c = d.St().Control;
    Script s;
    s.Pass();
    s.Pass().Key(SDL_SCANCODE_TAB).After([&] {
      test::AimAt(d.Ctx(), "sponge/colorwell");
      c.Item = k.item;
    });
    // Both clicks, when asked for, go into this same pass.
    s.Pass();
    if (k.describe) s.Click(2);
    if (k.primary) s.Click(0);
    s.After([&] {
      EXPECT_EQ(d.St().Playstate.Items, k.items);
      EXPECT_EQ(c.Item, k.hand);
      // WellUsed turns true only by the vase and never turns false again.
      EXPECT_EQ(d.St().Playstate.WellUsed, k.used || std::string(k.item) == "vase");
      if (k.texts.empty()) {
        EXPECT_EQ(c.Mode, state::ModeFixedlook);
        return;
      }
      ASSERT_EQ(c.Mode, state::ModeDescribe);
      EXPECT_EQ(c.PreDescriptMode, state::ModeFixedlook);
      // A failed use shows exactly one text, any one of the three.
      if (k.texts == useFail) {
        ASSERT_EQ(c.Descripts.size(), 1u);
        EXPECT_NE(std::find(useFail.begin(), useFail.end(), c.Descripts[0]), useFail.end());
      } else {
        EXPECT_EQ(c.Descripts, k.texts);
      }
    });
    // Dismissed, the texts give fixed look back.
    const std::size_t shown = k.texts == useFail ? 1 : k.texts.size();
    for (std::size_t i = 0; i < shown; ++i) s.Pass().Click(2);
    s.Pass().After([&] { EXPECT_EQ(c.Mode, state::ModeFixedlook); });
    s.Pass().Key(SDL_SCANCODE_F10);
    ASSERT_FALSE(d.RunLocation(sponge::Play, s));
    EXPECT_FALSE(d.RanOut());
  }
}

// The well is the one animated piece of the location.
const video::Animage* wellAnimation(Driver& d) {
  for (const world::PieceRef& p : d.Ctx().World.pieces) {
    if (p->animage && EngineProbe::frames(*p->animage).size() > 1) return p->animage.get();
  }
  return nullptr;
}

TEST(Sponge, WellSwirlsUntilTheVaseStillsItForGood) {
  Driver d(kData);
  begun(d);
  Script s;
  s.Pass();
  s.Pass().Advance(2500).After([&] {
    const video::Animage* well = wellAnimation(d);
    ASSERT_NE(well, nullptr);
    EXPECT_EQ(EngineProbe::rate(*well), 0.2);
    EXPECT_EQ(EngineProbe::repeats(*well), -1);
    EXPECT_NE(EngineProbe::curr(*well), 0) << "half a cycle on";
  });
  s.Pass().Key(SDL_SCANCODE_TAB).After([&] {
    test::AimAt(d.Ctx(), "sponge/colorwell");
    d.St().Control.Item = "vase";
  });
  s.Pass().Click(0).After([&] {
    EXPECT_TRUE(d.St().Playstate.WellUsed);
    // The vase sets the rate to 0 and the frame back to 0 in the same pass.
    EXPECT_EQ(EngineProbe::rate(*wellAnimation(d)), 0);
    EXPECT_EQ(EngineProbe::curr(*wellAnimation(d)), 0);
  });
  s.Pass().Key(SDL_SCANCODE_F10);
  ASSERT_FALSE(d.RunLocation(sponge::Play, s));

  // The next visit finds it still on its first frame.
  d.St().Playstate.Terminate = false;
  Script again;
  again.Pass();
  again.Pass().Advance(2500).After([&] {
    ASSERT_NE(wellAnimation(d), nullptr);
    EXPECT_EQ(EngineProbe::rate(*wellAnimation(d)), 0);
    EXPECT_EQ(EngineProbe::curr(*wellAnimation(d)), 0);
  });
  again.Pass().Key(SDL_SCANCODE_F10);
  ASSERT_FALSE(d.RunLocation(sponge::Play, again));
}

TEST(Sponge, AMissingWellEndsTheLocationWithItsError) {
  // The stand-in folder has the start location's texts but none of its pieces or zones.
  test::GameFolder folder;
  Driver d(folder.Path());
  Script s;
  s.Pass();
  // The location fails when it tries to use its well's files, and the error names the well.
  const Error err = d.RunLocation(sponge::Play, s);
  ASSERT_TRUE(err);
  EXPECT_NE(err.Message().find("colorwell"), std::string::npos) << err.Message();
}

TEST(Sponge, TheLocationTableLeadsIntoTheCaveAndBack) {
  Driver d(kData);
  begun(d);
  d.St().Playstate.Loc = "sponge";
  Script s;
  s.Pass();
  s.Pass().Advance(600).Key(SDL_SCANCODE_TAB).After([&] {
    test::AimAt(d.Ctx(), "sponge/exit_cave");
  });
  s.Pass().Click(0);
  s.Pass().After([&] {
    EXPECT_EQ(d.St().Playstate.Loc, "cave");
    // The cave is entered facing -110/0.
    expectOrient(d, -110, 0);
  });
  // Past the cave's first texts, back up the way the player came.
  s.Pass().Click(1);
  s.Pass();
  s.Pass().Advance(600).Key(SDL_SCANCODE_TAB).After([&] {
    test::AimAt(d.Ctx(), "cave/exit_sponge");
  });
  s.Pass().Click(0);
  s.Pass().After([&] {
    EXPECT_EQ(d.St().Playstate.Loc, "sponge");
    EXPECT_EQ(d.St().Playstate.PrevLoc, "cave");
    // Back in the sponge from the cave, the view faces 150/0, as in the entry cases above.
    expectOrient(d, 150, 0);
  });
  s.Pass().Key(SDL_SCANCODE_F10);
  // RunLoop plays locations from the table one after another, switching to each new Loc.
  ASSERT_FALSE(d.RunLoop(s, play::Locations()));
  EXPECT_FALSE(d.RanOut());
}

TEST(Sponge, SnapshotLookingAtTheCaveExit) {
  Driver d(kData);
  begun(d);
  Script s;
  s.Pass();
  s.Pass().Advance(600).Key(SDL_SCANCODE_TAB).After([&] {
    test::AimAt(d.Ctx(), "sponge/exit_cave");
  });
  // Two short passes after aiming let the hover be judged and then drawn before the check.
  s.Pass().Advance(20);
  s.Pass().Advance(20).After([&] {
    EXPECT_EQ(d.St().Control.Mode, state::ModeFixedlook);
    // The pointer at the centre over the exit: its label in yellow beside it.
    EXPECT_EQ(
        test::TextMisses(d, font::FontCursor, d.Ctx().LangGet("exit_cave"), 8, 8, 0xffff00, 2), 0);
    d.Snapshot("sponge_exit_cave");
  });
  s.Pass().Key(SDL_SCANCODE_F10);
  ASSERT_FALSE(d.RunLocation(sponge::Play, s));
}

}  // namespace
}  // namespace talvinor

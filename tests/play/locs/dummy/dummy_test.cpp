/*
 * Tests the bare DUMMY location by giving a test Driver a Script of passes; each pass can advance
 * game time, feed keys, clicks and pointer moves, and then run a check. RunLocation plays the
 * location until the script's keys make it leave. The checks cover what the common masters set up
 * on entry (view, look mode, texts, music and wind) and the entry orientation chosen from the
 * previous location. They also take snapshots in free and fixed look.
 */
#include "play/locs/dummy/dummy.hpp"

#include <gtest/gtest.h>

#include "core/core.hpp"
#include "play/master/overlay_support.hpp"
#include "support/audio_probe.hpp"
#include "support/driver.hpp"
#include "support/game_folder.hpp"

namespace talvinor {
namespace {

using test::Driver;
using test::Script;

// The stand-in folder with sound, and tones for the bare location's music and wind.
const test::GameFolder& soundFolder() {
  // The folder is built on the first call and kept for the rest of the run, so the tones are
  // written only once.
  static const auto made = [] {
    auto f = test::SoundFolder(R"([["globe", "Globe"]])");
    test::WriteTone(*f, "musics/danses.ogg");
    test::WriteTone(*f, "sounds/loops/windloop.ogg");
    return f;
  }();
  return *made;
}

TEST(Dummy, RunsTheCommonMastersOverItsPanoramaWithTheStartLocationsTextsMusicAndWind) {
  Driver d(soundFolder().Path());
  d.St().Playstate.Loc = "DUMMY";
  std::uint32_t centre = 0;
  Script s;
  s.Pass();  // the masters' start
  // The first pass is the masters' start, so the checks wait for the second pass, 600 ms of game
  // time later.
  s.Pass().Advance(600).After([&] {
    EXPECT_EQ(d.St().Control.View, state::ViewPanorama);
    EXPECT_EQ(d.St().Control.Mode, state::ModeFreelook);
    EXPECT_TRUE(d.St().Local.Empty());
    EXPECT_EQ(d.Ctx().LangGet("well"), "Colour well");
    EXPECT_EQ(d.Ctx().LangGet("globe"), "Globe");
    EXPECT_TRUE(test::MusicIs(d.Ctx(), "danses"));
    EXPECT_TRUE(test::SoundPlaying(d.Ctx(), "loops/windloop"));
    // The pixel is read while the location runs and compared only after the run.
    centre = d.Pixel(0, 0);
  });
  s.Pass().Key(SDL_SCANCODE_ESCAPE);
  // Escape leaves for META and records DUMMY as the previous location; RunLocation returns no
  // error.
  ASSERT_FALSE(d.RunLocation(dummy::Play, s));
  EXPECT_FALSE(d.RanOut());
  // The stand-in panorama was painted in and drawn: the view is not black.
  EXPECT_NE(centre, 0u);
  EXPECT_EQ(d.St().Playstate.Loc, "META");
  EXPECT_EQ(d.St().Playstate.PrevLoc, "DUMMY");
}

TEST(Dummy, EnteredFromNorthLooksAtItsEntryOrientation) {
  struct Case {
    const char* prev;
    double yaw, pitch;
  };
  // Only "north" as previous location turns the view to 150/20; "sponge" and the empty name keep
  // the orientation set before the run, -30/10.
  const Case cases[] = {{"north", 150, 20}, {"sponge", -30, 10}, {"", -30, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prev);
    Driver d(test::SharedGameFolder().Path());
    d.Ctx().SetOrient(-30, 10);
    d.St().Playstate.PrevLoc = c.prev;
    Script s;
    s.Pass().After([&] {
      const auto [yaw, pitch] = d.Ctx().Orient();
      EXPECT_DOUBLE_EQ(yaw, c.yaw);
      EXPECT_DOUBLE_EQ(pitch, c.pitch);
    });
    // F10 sets Terminate, which ends the run and is checked below.
    s.Pass().Key(SDL_SCANCODE_F10);
    ASSERT_FALSE(d.RunLocation(dummy::Play, s));
    EXPECT_TRUE(d.St().Playstate.Terminate);
  }
}

TEST(Dummy, SnapshotsInFreeAndFixedLook) {
  Driver d(test::SharedGameFolder().Path());
  d.Ctx().SetOrient(20, 5);
  Script s;
  s.Pass();
  s.Pass().Advance(600).After([&] { d.Snapshot("dummy_freelook"); });
  // Tab switches free look to fixed look, which the pass after the move checks.
  s.Pass().Key(SDL_SCANCODE_TAB);
  // The pointer over the lower right, with a globe in hand: the use cursor and its label.
  s.Pass().Move(70, 40).After([&] { d.St().Control.Item = "globe"; });
  s.Pass().After([&] {
    EXPECT_EQ(d.St().Control.Mode, state::ModeFixedlook);
    EXPECT_TRUE(
        test::ColoursNear(d.Pixel(70, 40), test::GameFolder::CursorColour(state::CursorUse)));
    d.Snapshot("dummy_fixedlook_cursor");
  });
  s.Pass().Key(SDL_SCANCODE_F10);
  ASSERT_FALSE(d.RunLocation(dummy::Play, s));
}

}  // namespace
}  // namespace talvinor

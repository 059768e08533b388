/*
 * Tests the engine's timed effects: the crossfade when a location starts, view rotations, fades,
 * effects of zero duration, and a rotation and a fade running together. Each test builds a Driver
 * over the shared game folder and a Script of passes. Each pass can move the clock on by some
 * milliseconds, press keys and run an After check. The script is then played through RunLocation,
 * RunLoop or PlayAndQuit. A rotation or fade is requested in one pass's After, begins in the next
 * pass, and its elapsed time is counted from that begin.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/core.hpp"
#include "play/locs/dummy/dummy.hpp"
#include "support/driver.hpp"
#include "support/engine_probe.hpp"
#include "support/game_folder.hpp"
#include "support/test_location.hpp"

namespace talvinor {

using test::EngineProbe;
namespace {

using test::Driver;
using test::Script;

TEST(Crossfade, BlendsFromTheLastPictureOverTheFirstHalfSecond) {
  struct Sample {
    std::int64_t advance;  // since the pass before
    bool on;
    std::int64_t level;
  };
  // Elapsed 0, 100, 250, 499, 500, 600 milliseconds since the masters started; at 100 the eased
  // level (26) is half the linear one (51).
  const Sample samples[] = {{0, true, 0},     {100, true, 26}, {150, true, 128},
                            {249, true, 255}, {1, false, 0},   {100, false, 0}};
  // The first pass starts the masters. The advances then add up to the elapsed times listed above:
  // 0, 100, 250, 499, 500, 600. At 499 ms the level is full but the crossfade is still on; at 500
  // ms it is off.
  Driver d(test::SharedGameFolder().Path());
  Script s;
  s.Pass();
  for (const Sample& sample : samples) {
    s.Pass().Advance(sample.advance).After([&] {
      SCOPED_TRACE(d.Now());
      EXPECT_EQ(EngineProbe::crossfade(*d.Ctx().Video), sample.on);
      EXPECT_EQ(EngineProbe::crossfadeLevel(*d.Ctx().Video), sample.level);
    });
  }
  // F10 ends the location, so RunLocation returns no error.
  s.Pass().Key(SDL_SCANCODE_F10);
  ASSERT_FALSE(d.RunLocation(dummy::Play, s));
}

// Escape at 200 ms leaves DUMMY for META before the half-second blend is over.
TEST(Crossfade, IsSwitchedOffWhenTheLocationIsLeftEarly) {
  Driver d(test::SharedGameFolder().Path());
  d.St().Playstate.Loc = "DUMMY";
  bool mixedInMenu = true;
  play::LocationTable table = {
      {"DUMMY", dummy::Play},
      {"META",
       [&](core::Context& ctx, state::States& st) -> Error {
         // Records whether the crossfade is still mixing once the menu is entered.
         mixedInMenu = EngineProbe::crossfade(*ctx.Video);
         // Ends RunLoop, so the test returns after this one menu call.
         st.Playstate.Terminate = true;
         return {};
       }},
  };
  Script s;
  s.Pass();
  s.Pass().Advance(150).After([&] { EXPECT_TRUE(EngineProbe::crossfade(*d.Ctx().Video)); });
  s.Pass().Advance(50).Key(SDL_SCANCODE_ESCAPE);
  ASSERT_FALSE(d.RunLoop(s, table));
  EXPECT_FALSE(mixedInMenu);
  EXPECT_EQ(d.St().Playstate.PrevLoc, "META");
}

// A location for requests made by the test between passes, with its own done flags.
struct Flags {
  // Set through a DoneSem when the request it was passed to ends.
  bool first = false;
  bool second = false;
};

TEST(Rotate, TurnsTheViewAlongTheShorterArcAndRaisesItsFlagOnce) {
  struct Case {
    const char* name;
    double yaw0, toYaw, toPitch;
    bool cubic;
    std::int64_t at;  // milliseconds into the rotation of 1000
    double yaw, pitch;
  };
  // The cubic case gives 9.375 = 60 × 0.15625, the eased value at a quarter. The shorter arc from
  // 170 to -170 is 20 degrees through 180: at half it reads -180, and at 750 ms it reads 170 + 15
  // = 185, which is -175.
  const Case cases[] = {
      {"linear half way", 0, 60, 0, false, 500, 30, 0},
      {"linear, pitch too", 0, 60, -30, false, 250, 15, -7.5},
      {"cubic a quarter", 0, 60, 0, true, 250, 9.375, 0},
      {"through 180", 170, -170, 0, false, 500, -180, 0},
      {"through 180, later", 170, -170, 0, false, 750, -175, 0},
  };
  Driver d(test::SharedGameFolder().Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The driver is reused across cases, so its state is reset and the next rotation starts fresh.
    d.St() = state::States{};
    d.Ctx().SetOrient(c.yaw0, 0);
    test::TestLocation loc;
    loc.panorama = false;
    Flags flags;
    int raised = 0;
    const auto orient = [&] { return d.Ctx().Orient(); };
    Script s;
    s.Pass().After([&] {
      d.St().Control.Rotate(state::DoneSem(flags.first), c.toYaw, c.toPitch, 1000, c.cubic);
    });
    // The pass that begins it leaves the view alone.
    s.Pass().Advance(40).After([&] { EXPECT_EQ(orient().first, c.yaw0); });
    s.Pass().Advance(c.at).After([&] {
      EXPECT_NEAR(orient().first, c.yaw, 1e-9);
      EXPECT_NEAR(orient().second, c.pitch, 1e-9);
    });
    // At exactly 1000 ms the view is at the target, but the rotation has not yet ended.
    s.Pass().Advance(1000 - c.at).After([&] {
      EXPECT_NEAR(orient().first, c.toYaw, 1e-9);
      EXPECT_FALSE(flags.first);
    });
    s.Pass().Advance(1).After([&] {
      EXPECT_EQ(orient(), (std::pair{c.toYaw, c.toPitch}));
      EXPECT_FALSE(d.St().Control.Rotating);
      EXPECT_FALSE(d.St().Control.RotDoneSem.Refers());
      // Counts the raise and clears it, so the pass 500 ms later would catch a second raise.
      raised += flags.first;
      flags.first = false;
    });
    s.Pass().Advance(500).After([&] { raised += flags.first; });
    test::PlayAndQuit(d, loc, s);
    EXPECT_EQ(raised, 1);
  }
}

TEST(Rotate, ANewRequestWhileRunningKeepsTheStartAndRaisesOnlyTheNewFlag) {
  Driver d(test::SharedGameFolder().Path());
  d.Ctx().SetOrient(0, 0);
  test::TestLocation loc;
  loc.panorama = false;
  Flags flags;
  Script s;
  // Timing starts at the next pass.
  s.Pass().After([&] { d.St().Control.Rotate(state::DoneSem(flags.first), 60, 0, 1000, false); });
  s.Pass();
  s.Pass().Advance(500).After([&] {
    EXPECT_NEAR(d.Ctx().Orient().first, 30, 1e-9);
    // The second request replaces the first and keeps its start time, so only the target and the
    // flag change.
    d.St().Control.Rotate(state::DoneSem(flags.second), 100, 0, 1000, false);
  });
  // From yaw 0 at the original start: three quarters of the way to 100.
  s.Pass().Advance(250).After([&] { EXPECT_NEAR(d.Ctx().Orient().first, 75, 1e-9); });
  s.Pass().Advance(251).After([&] {
    EXPECT_NEAR(d.Ctx().Orient().first, 100, 1e-9);
    // The replaced request's flag is never raised.
    EXPECT_FALSE(flags.first);
    EXPECT_TRUE(flags.second);
  });
  test::PlayAndQuit(d, loc, s);
}

TEST(Fade, FadesInOrOutOverItsDurationThenSwitchesOffAndRaisesItsFlagOnce) {
  struct Case {
    const char* name;
    bool out, cubic;
    std::int64_t duration;
    std::int64_t levels[4];  // at 0, a quarter, half and the whole duration
  };
  // At a quarter the eased curve (0.15625) and the linear one (0.25) part.
  const Case cases[] = {
      {"out, linear", true, false, 4500, {256, 192, 128, 0}},
      {"in, cubic", false, true, 5000, {0, 40, 128, 256}},
      {"out, cubic", true, true, 4000, {256, 216, 128, 0}},
      {"in, linear", false, false, 1000, {0, 64, 128, 256}},
  };
  Driver d(test::SharedGameFolder().Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d.St() = state::States{};
    test::TestLocation loc;
    loc.panorama = false;
    Flags flags;
    int raised = 0;
    const auto expectFade = [&](bool on, std::int64_t level) {
      EXPECT_EQ(EngineProbe::fade(*d.Ctx().Video), on);
      EXPECT_EQ(EngineProbe::fadeLevel(*d.Ctx().Video), level);
    };
    Script s;
    s.Pass().After([&] {
      // Clears any fade left from an earlier case before the request.
      d.Ctx().SetFade(false, 0);
      d.St().Control.Fade(state::DoneSem(flags.first), c.duration, c.out, c.cubic);
    });
    s.Pass().Advance(30).After([&] { expectFade(false, 0); });  // begun, not yet applied
    // A second pass at the same clock applies the fade at zero elapsed.
    s.Pass().After([&] { expectFade(true, c.levels[0]); });
    s.Pass().Advance(c.duration / 4).After([&] { expectFade(true, c.levels[1]); });
    s.Pass().Advance(c.duration / 4).After([&] { expectFade(true, c.levels[2]); });
    s.Pass().Advance(c.duration / 2).After([&] {
      expectFade(true, c.levels[3]);
      EXPECT_FALSE(flags.first);
    });
    // One millisecond past the duration, the fade ends, switches off and raises its flag.
    s.Pass().Advance(1).After([&] {
      expectFade(false, 0);
      EXPECT_FALSE(d.St().Control.Fading);
      raised += flags.first;
      flags.first = false;
    });
    s.Pass().Advance(1000).After([&] { raised += flags.first; });
    test::PlayAndQuit(d, loc, s);
    EXPECT_EQ(raised, 1);
  }
}

// A duration of 0 has nothing to interpolate: the first step after the begin is already the end,
// even when the clock has not moved on, at exactly the target and with the flag raised.
TEST(TimedEffects, AZeroDurationEndsAtOnceAtTheTarget) {
  // Each kind runs with its own driver, so the two cases share no state.
  for (const bool rotation : {true, false}) {
    SCOPED_TRACE(rotation ? "rotation" : "fade");
    Driver d(test::SharedGameFolder().Path());
    d.Ctx().SetOrient(10, 0);
    test::TestLocation loc;
    loc.panorama = false;
    Flags flags;
    state::Control& control = d.St().Control;
    Script s;
    s.Pass().After([&] {
      if (rotation) {
        control.Rotate(state::DoneSem(flags.first), 60, -20, 0, true);
      } else {
        control.Fade(state::DoneSem(flags.first), 0, false, true);
      }
    });
    s.Pass();  // begun
    s.Pass().After([&] {
      // Only the rotation moves the view; the fade case keeps the start orientation (10, 0).
      EXPECT_EQ(d.Ctx().Orient(),
                (std::pair<double, double>{rotation ? 60 : 10, rotation ? -20 : 0}));
      EXPECT_FALSE(EngineProbe::fade(*d.Ctx().Video));
      EXPECT_FALSE(control.Rotating);
      EXPECT_FALSE(control.Fading);
      EXPECT_TRUE(flags.first);
    });
    test::PlayAndQuit(d, loc, s);
  }
}

TEST(TimedEffects, AFadeAndARotationRequestedTogetherRunSideBySide) {
  Driver d(test::SharedGameFolder().Path());
  d.Ctx().SetOrient(0, 0);
  test::TestLocation loc;
  loc.panorama = false;
  Flags flags;
  Script s;
  s.Pass().After([&] {
    // The rotation takes 400 ms to reach 40, and the fade-out takes 800 ms, both linear.
    d.St().Control.Rotate(state::DoneSem(flags.first), 40, 0, 400, false);
    d.St().Control.Fade(state::DoneSem(flags.second), 800, true, false);
  });
  s.Pass();
  s.Pass().Advance(200).After([&] {
    EXPECT_NEAR(d.Ctx().Orient().first, 20, 1e-9);
    // At 200 ms: yaw 40 × 0.5 = 20, and fade level 256 × (1 − 0.25) = 192.
    EXPECT_EQ(EngineProbe::fadeLevel(*d.Ctx().Video), 192);
  });
  s.Pass().Advance(201).After([&] {
    // At 401 ms the rotation has ended while the fade is still at about half.
    EXPECT_TRUE(flags.first);
    EXPECT_FALSE(flags.second);
  });
  // At 801 ms the fade is past its 800 ms and raises its own flag.
  s.Pass().Advance(400).After([&] { EXPECT_TRUE(flags.second); });
  test::PlayAndQuit(d, loc, s);
}

}  // namespace
}  // namespace talvinor

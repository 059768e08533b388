/*
 * Checks how the look-mode and quit masters turn scripted input into control-state changes. Each
 * test builds a Driver on the shared game folder and queues passes on a Script, each with keys,
 * clicks, wheel steps or mouse moves. After callbacks check the state once their pass has run, and
 * PlayAndQuit or RunLocation then plays the location. Looping tests reset d.St() to fresh States
 * so that each case starts alone. withLeftovers adds a probe master that polls whatever input is
 * still queued, so a test can tell which inputs an earlier master took.
 */
#include <gtest/gtest.h>

#include "core/core.hpp"
#include "play/master/keys.hpp"
#include "support/driver.hpp"
#include "support/game_folder.hpp"
#include "support/test_location.hpp"

namespace talvinor {
namespace {

using test::Driver;
using test::Script;

// What a master after the common ones still finds queued in a pass.
struct Leftovers {
  // Each field is overwritten on every pass, so it holds what the latest pass still had queued.
  bool escape = false, tab = false, middle = false, wheel = false;
};

test::TestLocation withLeftovers(Leftovers& left, state::ViewMode view = state::ViewPanorama) {
  test::TestLocation loc;
  loc.view = view;
  loc.panorama = false;
  // Both lambdas capture left by reference, so the Leftovers must outlive the run; each test keeps
  // it on its stack through PlayAndQuit.
  loc.after = [&left](master::Mastermind& mm) {
    mm.Add(std::make_unique<test::Probe>([&left](core::Context& ctx, state::States&) {
      left.escape = ctx.PollKey(master::kKeyEscape);
      left.tab = ctx.PollKey(master::kKeyTab);
      left.middle = ctx.PollBtn(master::kBtnMiddle);
      left.wheel = ctx.PollWheel() != 0;
    }));
  };
  return loc;
}

// The same script runs once with Tab and once with the middle button. Entering fixed look puts the
// pointer at (0, 0), while leaving it keeps the pointer where it was, here (30, 20).
TEST(Lookmode, TabOrTheMiddleButtonSwitchFreeAndFixedLookWithTheViewLock) {
  Driver d(test::SharedGameFolder().Path());
  for (const bool tab : {true, false}) {
    SCOPED_TRACE(tab ? "Tab" : "middle button");
    d.St() = state::States{};
    // Starting the yaw at zero lets the first mouse move prove that free look turns the view.
    d.Ctx().SetOrient(0, 0);
    test::TestLocation loc;
    loc.panorama = false;
    // Returns the script so that After can chain onto the press in one expression.
    const auto press = [&](Script& s) -> Script& {
      return tab ? s.Key(SDL_SCANCODE_TAB) : s.Click(1);
    };
    const auto yaw = [&] { return d.Ctx().Orient().first; };
    double yawBefore = 0;
    Script s;
    s.Pass();
    // Free look: the mouse turns the view.
    s.Pass().Move(40, 0).After([&] {
      EXPECT_NE(yaw(), 0);
      yawBefore = yaw();
      // Item is set before each switch so that the next check can see the switch clear it.
      d.St().Control.Item = "globe";
    });
    press(s.Pass()).After([&] {
      EXPECT_EQ(d.St().Control.Mode, state::ModeFixedlook);
      EXPECT_EQ(d.St().Control.Item, "");
      EXPECT_EQ(d.Ctx().MousePos(), (std::pair<std::int64_t, std::int64_t>{0, 0}));
    });
    // Fixed look: the mouse moves the pointer, not the view.
    s.Pass().Move(30, 20).After([&] {
      EXPECT_EQ(yaw(), yawBefore);
      EXPECT_EQ(d.Ctx().MousePos(), (std::pair<std::int64_t, std::int64_t>{30, 20}));
      d.St().Control.Item = "globe";
    });
    press(s.Pass()).After([&] {
      EXPECT_EQ(d.St().Control.Mode, state::ModeFreelook);
      EXPECT_EQ(d.St().Control.Item, "");
      EXPECT_EQ(d.Ctx().MousePos(), (std::pair<std::int64_t, std::int64_t>{30, 20}));
    });
    s.Pass().Move(40, 0).After([&] { EXPECT_NE(yaw(), yawBefore); });
    press(s.Pass()).After([&] {
      EXPECT_EQ(d.St().Control.Mode, state::ModeFixedlook);
      EXPECT_EQ(d.Ctx().MousePos(), (std::pair<std::int64_t, std::int64_t>{0, 0}));
    });
    test::PlayAndQuit(d, loc, s);
    EXPECT_FALSE(d.RanOut());
  }
}

TEST(Lookmode, PollsItsSecondInputOnlyWhenTheFirstWasNotPressed) {
  Driver d(test::SharedGameFolder().Path());
  Leftovers left;
  test::TestLocation loc = withLeftovers(left);
  Script s;
  s.Pass();
  s.Pass().Key(SDL_SCANCODE_TAB).Click(1).After([&] {
    EXPECT_EQ(d.St().Control.Mode, state::ModeFixedlook);
    EXPECT_FALSE(left.tab);
    EXPECT_TRUE(left.middle);
  });
  s.Pass().Key(SDL_SCANCODE_I).Wheel(1).After([&] {
    EXPECT_EQ(d.St().Control.Mode, state::ModeInventory);
    EXPECT_TRUE(left.wheel);
  });
  test::PlayAndQuit(d, loc, s);
}

TEST(Lookmode, IOrAWheelStepOpenTheInventoryFromFixedLookOnly) {
  struct Case {
    const char* name;
    state::OperMode from;
    SDL_Scancode key;  // SDL_SCANCODE_UNKNOWN: none
    int wheel;
    state::OperMode to;
    // Tab with the key, or else the middle button with the wheel, in the same pass: the switch
    // to free look comes first and does not stop the inventory from opening.
    bool switchToo = false;
  };
  const Case cases[] = {
      {"I in fixed look", state::ModeFixedlook, SDL_SCANCODE_I, 0, state::ModeInventory},
      {"wheel up in fixed look", state::ModeFixedlook, SDL_SCANCODE_UNKNOWN, 1,
       state::ModeInventory},
      {"wheel down in fixed look", state::ModeFixedlook, SDL_SCANCODE_UNKNOWN, -1,
       state::ModeInventory},
      {"I in free look", state::ModeFreelook, SDL_SCANCODE_I, 0, state::ModeFreelook},
      {"wheel in free look", state::ModeFreelook, SDL_SCANCODE_UNKNOWN, 1, state::ModeFreelook},
      {"I in a description", state::ModeDescribe, SDL_SCANCODE_I, 0, state::ModeDescribe},
      {"Tab and I in fixed look", state::ModeFixedlook, SDL_SCANCODE_I, 0, state::ModeInventory,
       true},
      {"middle button and a wheel step in fixed look", state::ModeFixedlook, SDL_SCANCODE_UNKNOWN,
       -1, state::ModeInventory, true},
  };
  Driver d(test::SharedGameFolder().Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d.St() = state::States{};
    test::TestLocation loc;
    loc.panorama = false;
    Script s;
    // The starting mode is set a pass ahead of the input, so the master sees it when the input
    // arrives.
    s.Pass().After([&] {
      // A description cannot be entered by setting the mode alone. Fixed look is set and a
      // description is queued instead.
      if (c.from == state::ModeDescribe) {
        // A description stays up only while one is queued.
        d.St().Control.Mode = state::ModeFixedlook;
        d.St().Control.Describe({"globe_dscr1"});
      } else {
        d.St().Control.Mode = c.from;
      }
      d.St().Control.Item = "globe";
    });
    s.Pass();
    if (c.key != SDL_SCANCODE_UNKNOWN) s.Key(c.key);
    if (c.wheel != 0) s.Wheel(c.wheel);
    // The extra switch pairs Tab with a key case and the middle button with a wheel case.
    if (c.switchToo && c.key != SDL_SCANCODE_UNKNOWN) s.Key(SDL_SCANCODE_TAB);
    if (c.switchToo && c.key == SDL_SCANCODE_UNKNOWN) s.Click(1);
    s.After([&] {
      EXPECT_EQ(d.St().Control.Mode, c.to);
      EXPECT_EQ(d.St().Control.Item, c.to == c.from ? "globe" : "");
    });
    test::PlayAndQuit(d, loc, s);
  }
}

// A flat picture starts in fixed look. Tab and the middle button are consumed (left stays false),
// yet the mode does not move.
TEST(Lookmode, InAFlatPictureLocationTabAndTheMiddleButtonAreTakenAndChangeNothing) {
  Driver d(test::SharedGameFolder().Path());
  Leftovers left;
  test::TestLocation loc = withLeftovers(left, state::ViewFixed);
  Script s;
  s.Pass().After([&] { EXPECT_EQ(d.St().Control.Mode, state::ModeFixedlook); });
  s.Pass().Key(SDL_SCANCODE_TAB).After([&] {
    EXPECT_EQ(d.St().Control.Mode, state::ModeFixedlook);
    EXPECT_FALSE(left.tab);
  });
  s.Pass().Click(1).After([&] {
    EXPECT_EQ(d.St().Control.Mode, state::ModeFixedlook);
    EXPECT_FALSE(left.middle);
  });
  test::PlayAndQuit(d, loc, s);
}

TEST(Quit, EscapeLeavesForTheMenuOnlyFromFreeOrFixedLookAndF10EndsTheGameFromEveryMode) {
  struct Case {
    state::OperMode mode;
    bool escapeLeaves;
  };
  const Case cases[] = {
      {state::ModeFreelook, true},   {state::ModeFixedlook, true}, {state::ModeDescribe, false},
      {state::ModeInventory, false}, {state::ModeTalk, false},     {state::ModeRead, false},
      {state::ModePassive, false},
  };
  Driver d(test::SharedGameFolder().Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    for (const bool withF10 : {false, true}) {
      SCOPED_TRACE(withF10 ? "Escape and F10" : "Escape alone");
      d.St() = state::States{};
      Leftovers left;
      test::TestLocation loc = withLeftovers(left);
      Script s;
      // The mode is set one pass before Escape so that the quit master sees it.
      s.Pass().After([&] { d.St().Control.Mode = c.mode; });
      s.Pass().Key(SDL_SCANCODE_ESCAPE);
      if (withF10) s.Key(SDL_SCANCODE_F10);
      s.After([&] {
        const state::States& st = d.St();
        // In ModeTalk with F10, for example, Exit and Terminate are true while NextLoc stays "",
        // because only Escape from a look mode sets it.
        EXPECT_EQ(st.Control.Exit, c.escapeLeaves || withF10);
        EXPECT_EQ(st.Playstate.NextLoc, c.escapeLeaves ? "META" : "");
        EXPECT_EQ(st.Playstate.Terminate, withF10);
        // Outside free and fixed look Escape stays queued for the masters after.
        EXPECT_EQ(left.escape, !c.escapeLeaves);
      });
      // When neither key ended the location, an F10 pass is added so that the run still ends.
      if (!c.escapeLeaves && !withF10) s.Pass().Key(SDL_SCANCODE_F10);
      ASSERT_FALSE(d.RunLocation(loc.Fn(), s));
      EXPECT_FALSE(d.RanOut());
    }
  }
}

}  // namespace
}  // namespace talvinor

#include "support/driver.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "core/core.hpp"
#include "support/game_folder.hpp"
#include "support/test_location.hpp"

namespace talvinor {
namespace {

using test::Driver;
using test::Script;

// What the game's input saw in one pass, polled by a master of the location.
struct Seen {
  std::string typed;
  bool primary = false, secondary = false, enter = false;
  std::int64_t wheel = 0;
};

TEST(Driver, FeedsEachPassItsInputAndClockThroughTheGamesOwnPath) {
  Driver d(test::SharedGameFolder().Path());
  Seen seen;
  test::TestLocation loc;
  loc.panorama = false;
  loc.own = [&](master::Mastermind& mm) {
    mm.Add(std::make_unique<test::Probe>([&](core::Context& ctx, state::States&) {
      seen = Seen{};
      seen.typed = ctx.PollSym128();
      seen.primary = ctx.PollBtn(0);
      seen.secondary = ctx.PollBtn(2);
      seen.enter = ctx.PollKey(SDL_SCANCODE_RETURN);
      seen.wheel = ctx.PollWheel();
    }));
  };
  std::int64_t started = 0;
  Script s;
  s.Pass().After([&] { started = d.Now(); });
  s.Pass().Type('a').After([&] { EXPECT_EQ(seen.typed, "a"); });
  s.Pass().Type('Q').After([&] { EXPECT_EQ(seen.typed, "Q"); });
  s.Pass().Key(SDL_SCANCODE_RETURN).After([&] { EXPECT_TRUE(seen.enter); });
  s.Pass().Click(0).Wheel(-2).After([&] {
    EXPECT_TRUE(seen.primary);
    EXPECT_FALSE(seen.secondary);
    EXPECT_EQ(seen.wheel, -2);
  });
  // Input lasts one pass.
  s.Pass().Advance(30).After([&] {
    EXPECT_FALSE(seen.primary);
    EXPECT_EQ(seen.typed, "");
    EXPECT_EQ(d.Now() - started, 30);
  });
  // A wait repeats its pass, clock step included, until its condition holds after a pass.
  int waited = 0;
  s.PassUntil([&] { return waited == 4; }, 10).Advance(5).After([&] {
    ++waited;
    EXPECT_EQ(d.Now() - started, 30 + 5 * waited);
  });
  s.Pass().Key(SDL_SCANCODE_F10);
  ASSERT_FALSE(d.RunLocation(loc.Fn(), s));
  EXPECT_FALSE(d.RanOut());
  // The start, six passes, four waiting passes and the last one.
  EXPECT_EQ(d.Passes(), 1 + 6 + 4);
}

TEST(Driver, EndsAGameThatOutlivesItsScript) {
  Driver d(test::SharedGameFolder().Path());
  test::TestLocation loc;
  loc.panorama = false;
  Script s;
  s.Pass();
  s.Pass();
  ASSERT_FALSE(d.RunLocation(loc.Fn(), s));
  EXPECT_TRUE(d.RanOut());
  EXPECT_TRUE(d.St().Playstate.Terminate);
}

// A location that quits in the second pass of a longer script: the run fails the test unless the
// script says it may end early, however few passes are left, and the checks of the passes never
// played do not run.
TEST(Driver, ARunThatEndsBeforeItsScriptFailsUnlessTheScriptAllowsIt) {
  struct Case {
    const char* name;
    bool quitWhileWaiting;  // the pass that quits is a wait whose condition never holds
    int passesAfter;        // the passes the script holds after the one that quits
    bool mayEndEarly;
    const char* failure;  // a part of the failure it reports, nullptr for none
  };
  const Case cases[] = {
      {"one pass left", false, 1, false, "with 1 passes of its script unplayed"},
      {"passes left", false, 2, false, "with 2 passes of its script unplayed"},
      {"only a wait left waiting", true, 0, false, "with 1 passes of its script unplayed"},
      {"a wait left waiting", true, 2, false, "with 3 passes of its script unplayed"},
      {"passes left on purpose", false, 2, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Driver d(test::SharedGameFolder().Path());
    test::TestLocation loc;
    loc.panorama = false;
    Script s;
    s.Pass();
    if (c.quitWhileWaiting) {
      s.PassUntil([] { return false; }, 10).Key(SDL_SCANCODE_F10);
    } else {
      s.Pass().Key(SDL_SCANCODE_F10);
    }
    for (int pass = 3; pass < 3 + c.passesAfter; ++pass) {
      s.Pass().After([pass] { ADD_FAILURE() << "the check of pass " << pass << " ran"; });
    }
    if (c.mayEndEarly) s.MayEndEarly();
    Error err;
    if (c.failure != nullptr) {
      EXPECT_NONFATAL_FAILURE(err = d.RunLocation(loc.Fn(), s), c.failure);
    } else {
      err = d.RunLocation(loc.Fn(), s);
    }
    EXPECT_FALSE(err) << err.Message();
    EXPECT_EQ(d.Passes(), 2);
    EXPECT_FALSE(d.RanOut());
  }
}

}  // namespace
}  // namespace talvinor

/*
 * Checks the square's troop by running the real location loop. Each test builds a Square over the
 * shared data folder, sets Playstate flags and the item in hand, and queues passes in a Script. A
 * pass carries pointer moves, clicks, time advances and After checks, and Square::run ends the
 * script with F10. The checks compare screen pixels and animation steps to show the troop moves,
 * and read Control modes, descriptions, speeches, tells and replies. They also follow the talk
 * from the first click back to fixed look, and the ambience and busy state that follow the
 * handed-over drawing.
 */
#include "play/locs/wimpfen/troop.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "core/core.hpp"
#include "play/locs/wimpfen/wimpfen.hpp"
#include "play/state/state.hpp"
#include "support/blend_probe.hpp"
#include "support/driver.hpp"
#include "support/engine_probe.hpp"
#include "wimpfen_support.hpp"

namespace talvinor {

using test::EngineProbe;
namespace {

using test::DismissSpeeches;
using test::Driver;
using test::Script;
using Ids = std::vector<std::string>;

// Replies offered to an empty-handed click, in list order; ChooseReply counts from 0 into this
// list, so the leave reply used in other tests is index 3.
const Ids kCallReplies = {"tell_troop_call_short", "tell_troop_call_long", "tell_troop_blow",
                          "tell_troop_leave"};
// The inventory every Square starts with; expected inventories after a talk are this list with at
// most the given item erased.
const Ids kAllItems = {"bluejug",     "globe",     "rodent", "rodentinglobe",
                       "rodglbpaint", "stonehead", "vase"};

// The square after its first visit, with the pointer on the troop from the first pass on.
struct Square {
  // Every Square shares the one folder made by SquareFolder, so nothing here may change files in
  // it.
  Driver d{test::SquareFolder().Path()};
  state::Control& control = d.St().Control;
  state::Playstate& play = d.St().Playstate;
  // Centre of the troop zone's largest rectangle in centred screen coordinates; it is {0, 0} if
  // the zone cannot be loaded or is empty.
  test::Point troop;

  // Marking the square visited skips the first-visit descriptions, so the first pass starts in
  // fixed look.
  Square() {
    play.WimpfenVisited = true;
    play.Items = kAllItems;
    troop = test::ZoneCentre(d.Ctx(), "wimpfen/troop");
  }

  // The masters' start, with the pointer moved onto the troop and `item` taken into the hand.
  Script start(const std::string& item = "") {
    Script s;
    // The item goes into the hand in the first pass's After, so a click in any later pass acts
    // with it; an empty string means an empty hand.
    s.Pass().Move(static_cast<int>(troop.x), static_cast<int>(troop.y)).After([this, item] {
      control.Item = item;
    });
    return s;
  }

  void run(Script s) {
    // F10 must end the loop here; if the loop asked for a pass after the script was used up,
    // RanOut would report it.
    s.Pass().Key(SDL_SCANCODE_F10);
    const Error err = d.RunLocation(wimpfen::Play, std::move(s));
    ASSERT_FALSE(err) << err.Message();
    EXPECT_FALSE(d.RanOut());
  }

  // Only valid while the location runs, since Play makes the Local at its start; call it from
  // inside a pass callback.
  wimpfen::Local& local() { return *d.St().Local.As<wimpfen::Local>(); }
};

// The upper rows of the troop, above the pointer and its label: the frames of one moment.
std::vector<std::uint32_t> troopRows(Driver& d, const world::rect& r) {
  // Reads 100 rows from the top of the zone's bounds, each r.w pixels wide, in row order; two
  // samples are only comparable when taken with the same rect.
  std::vector<std::uint32_t> rows;
  for (std::int64_t y = r.y; y < r.y + 100; ++y) {
    for (std::int64_t x = r.x; x < r.x + r.w; ++x) rows.push_back(d.Pixel(x, y));
  }
  return rows;
}

std::size_t differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  std::size_t n = 0;
  // Compares position by position up to the shorter length; any extra pixels in the longer vector
  // are not counted.
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i] ? 1 : 0;
  return n;
}

// Both the available and the busy troop must animate: 1000 ms must change more than 100 sampled
// pixels, before and after a primary click.
TEST(Troop, MovesOnInEveryStateAndUnderTheTalk) {
  for (const bool busy : {false, true}) {
    SCOPED_TRACE(busy ? "busy" : "available");
    Square sq;
    // TroopTakenDraw is the busy state: it makes the click stay in fixed look instead of opening
    // the talk.
    sq.play.TroopTakenDraw = busy;
    auto zone = sq.d.Ctx().LoadZone("wimpfen/troop");
    ASSERT_TRUE(zone && !(*zone)->rects.empty());
    const world::rect r = test::ZoneBounds(**zone);
    std::vector<std::uint32_t> before, later;
    Script s = sq.start();
    s.Pass().After([&] { before = troopRows(sq.d, r); });
    // `later` is kept so that the second comparison measures movement during the talk, not the
    // change since the first sample.
    s.Pass().Advance(1000).After([&] {
      later = troopRows(sq.d, r);
      EXPECT_GT(differing(before, later), 100u);
    });
    s.Pass().Click(0);
    s.Pass().Advance(1000).After([&] {
      EXPECT_EQ(sq.control.Mode, busy ? state::ModeFixedlook : state::ModeTalk);
      EXPECT_GT(differing(later, troopRows(sq.d, r)), 100u);
    });
    sq.run(std::move(s));
  }
}

// One cycle through the troop's frames, from the first to the last, every four seconds, and
// again.
TEST(Troop, RunsThroughItsFramesOnceEveryFourSeconds) {
  // The pieces file starts with the troop piece's position; the lambda below looks up the piece
  // with an animage at that exact place.
  Square sq;
  // The troop's animation: the running piece at the troop's place.
  std::ifstream in("pieces/wimpfen/troop");
  std::int64_t x = 0, y = 0;
  in >> x >> y;
  const auto troop = [&]() -> const video::Animage* {
    for (const world::PieceRef& p : sq.d.Ctx().World.pieces) {
      if (p->x == x && p->y == y && p->animage) return p->animage.get();
    }
    return nullptr;
  };
  // Frame steps since the start: the current frame and the way to the next.
  const auto steps = [&](const video::Animage& a) {
    // Fractional frame position: for example, frame 3 with half the way to frame 4 gives 3.5.
    return EngineProbe::curr(a) + EngineProbe::fract(a);
  };
  Script s = sq.start();
  s.Pass().Advance(2000).After([&] {
    const video::Animage* a = troop();
    ASSERT_NE(a, nullptr);
    ASSERT_GT(EngineProbe::frames(*a).size(), 2u);
    // After 2000 ms, half of a four-second cycle: with 9 frames the cycle spans 8 steps, so 4.0 is
    // expected.
    EXPECT_NEAR(steps(*a), 0.5 * static_cast<double>(EngineProbe::frames(*a).size() - 1), 1e-9);
    // Between two frames the troop on the screen shows them mixed, above the pointer.
    const auto [mixed, compared] = test::FramesMixed(
        *a, sq.troop.y - 12 - y,
        [&](std::int64_t fx, std::int64_t fy) { return sq.d.Pixel(x + fx, y + fy); });
    // The offset places the sampled rows 12 pixels above the pointer, relative to the piece; over
    // 100 pixels must be compared, and every one must show a mix of two frames.
    EXPECT_GT(compared, 100);
    EXPECT_EQ(mixed, compared);
  });
  s.Pass().Advance(2000).After([&] {
    const video::Animage* a = troop();
    ASSERT_NE(a, nullptr);
    // At 4000 ms the steps reach n - 1 exactly: the last frame is held at the cycle's end rather
    // than wrapping to the first.
    EXPECT_NEAR(steps(*a), static_cast<double>(EngineProbe::frames(*a).size() - 1), 1e-9)
        << "the last frame";
  });
  s.Pass().Advance(2000).After([&] {
    const video::Animage* a = troop();
    ASSERT_NE(a, nullptr);
    // Half way through the second cycle, the steps counted on round the frames.
    const auto n = static_cast<double>(EngineProbe::frames(*a).size());
    // At 6000 ms: with 9 frames, 1.5 * 8 = 12 steps, and fmod(12, 9) = 3, so the count wraps
    // modulo the frame count.
    EXPECT_NEAR(steps(*a), std::fmod(1.5 * (n - 1), n), 1e-9);
  });
  sq.run(std::move(s));
}

// The secondary button describes the troop, and the description depends on the busy flag; after it
// is dismissed, a primary click opens the talk only when available.
TEST(Troop, DescribesItselfByItsStateAndIgnoresClicksOnceBusy) {
  for (const bool busy : {false, true}) {
    SCOPED_TRACE(busy ? "busy" : "available");
    Square sq;
    sq.play.TroopTakenDraw = busy;
    Script s = sq.start();
    // The description is pushed over fixed look, which is where dismissing it returns.
    s.Pass().Click(2).After([&] {
      EXPECT_EQ(sq.control.Mode, state::ModeDescribe);
      EXPECT_EQ(sq.control.Descripts, Ids{busy ? "troop_busy_dscr1" : "troop_dscr1"});
      EXPECT_EQ(sq.control.PreDescriptMode, state::ModeFixedlook);
    });
    s.Pass().Click(2);
    s.Pass().After([&] { EXPECT_EQ(sq.control.Mode, state::ModeFixedlook); });
    // When busy, the press is consumed in its own pass; the extra pass below checks that it does
    // not act later.
    s.Pass().Click(0).After(
        [&] { EXPECT_EQ(sq.control.Mode, busy ? state::ModeFixedlook : state::ModeTalk); });
    // The primary press on the busy troop was taken: the next pass has none left to act on.
    if (busy) s.Pass().After([&] { EXPECT_EQ(sq.control.Mode, state::ModeFixedlook); });
    sq.run(std::move(s));
  }
}

TEST(Troop, AClickStartsTheTalkThatFitsTheItemInHand) {
  struct Case {
    std::string item;
    bool floraTalked;
    Ids speeches;
    Ids tells;
    std::string handAfter;
    bool itemKept;
  };
  // Per case: item in hand, whether Flora was talked to, expected speeches and tells, hand after
  // the click, and whether the item stays in the inventory. Only the drawing is given away and
  // leaves the hand empty; the Flora tell appears only after Flora.
  const Case cases[] = {
      {"", false, {}, kCallReplies, "", true},
      {"globe", false, {"speak_troop_rodentorglobe1"}, {}, "globe", true},
      {"rodent", true, {"speak_troop_rodentorglobe1"}, {}, "rodent", true},
      {"rodentinglobe",
       false,
       {"speak_troop_rodentinglobe1"},
       {"tell_troop_transform", "tell_troop_bye"},
       "",
       true},
      {"rodentinglobe",
       true,
       {"speak_troop_rodentinglobe1"},
       {"tell_troop_transform", "tell_troop_flora", "tell_troop_bye"},
       "",
       true},
      {"rodglbpaint",
       false,
       {"speak_troop_gavedraw1", "speak_troop_gavedraw2", "speak_troop_gavedraw3"},
       {},
       "",
       false},
      {"vase", false, {"speak_troop_wrongitem1"}, {}, "vase", true},
      {"stonehead", false, {"speak_troop_wrongitem1"}, {}, "stonehead", true},
      {"bluejug", true, {"speak_troop_wrongitem1"}, {}, "bluejug", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item + (c.floraTalked ? " after Flora" : ""));
    Square sq;
    sq.play.FloraTalked = c.floraTalked;
    Script s = sq.start(c.item);
    s.Pass().Click(0).After([&] {
      EXPECT_EQ(sq.control.Mode, state::ModeTalk);
      EXPECT_EQ(sq.control.PreTalkMode, state::ModeFixedlook);
      EXPECT_EQ(sq.control.Talker, "troop");
      EXPECT_NE(sq.control.TalkerPic, nullptr);
      EXPECT_EQ(sq.control.Speeches, c.speeches);
      EXPECT_EQ(sq.control.Tells, c.tells);
      EXPECT_EQ(sq.control.Item, c.handAfter);
      Ids inventory = kAllItems;
      // std::erase drops the given item from the expected list; only the drawing case does this.
      if (!c.itemKept) std::erase(inventory, c.item);
      EXPECT_EQ(sq.play.Items, inventory);
      // Even when the drawing is handed over, the busy flag stays down during the talk's first
      // pass.
      EXPECT_FALSE(sq.play.TroopTakenDraw);
    });
    sq.run(std::move(s));
  }
}

// Where each conversation leads: the replies chosen and the speeches dismissed on the way, and
// the fixed look it ends in.
TEST(Troop, EveryConversationEndsInFixedLook) {
  struct Case {
    const char* name;
    std::string item;
    bool floraTalked;
    int speechesBefore;  // dismissed before the replies
    int reply;           // -1: none is offered
    Ids speechesAfter;   // what the reply brings
  };
  // Reply indexes follow the tells' order: transform 0 and bye 1, but after Flora the Flora tell
  // takes 1 and bye moves to 2; leave is 3 of the call replies.
  const Case cases[] = {
      {"leave", "", false, 0, 3, {}},
      {"globe", "globe", false, 1, -1, {}},
      {"wrong item", "vase", false, 1, -1, {}},
      {"transform", "rodentinglobe", false, 1, 0, {"speak_troop_transform1"}},
      {"bye", "rodentinglobe", false, 1, 1, {}},
      {"flora", "rodentinglobe", true, 1, 1, {"speak_troop_flora1", "speak_troop_flora2"}},
      {"bye after Flora", "rodentinglobe", true, 1, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Square sq;
    sq.play.FloraTalked = c.floraTalked;
    Script s = sq.start(c.item);
    s.Pass().Click(0);
    DismissSpeeches(s, c.speechesBefore);
    if (c.reply >= 0) {
      // After dismissed speeches the reply list needs a pass to be built; with none, it was built
      // in the click's pass.
      if (c.speechesBefore > 0) s.Pass();  // the reply list is built
      test::ChooseReply(s, c.reply);
      s.Pass().After([&] {
        EXPECT_EQ(sq.control.Speeches, c.speechesAfter);
        // Said must be cleared within the reply's pass, so the reply is not acted on a second
        // time.
        EXPECT_EQ(sq.control.Said, "") << "acted on once";
      });
      if (!c.speechesAfter.empty()) {
        DismissSpeeches(s, static_cast<int>(c.speechesAfter.size()));
        // After the reply's speeches are dismissed, one more pass lets the talk end before the
        // fixed-look check.
        s.Pass();
      }
    } else {
      s.Pass();
    }
    s.Pass().After([&] {
      EXPECT_EQ(sq.control.Mode, state::ModeFixedlook);
      EXPECT_EQ(sq.control.Descripts, Ids{});
      EXPECT_FALSE(sq.play.TroopTakenDraw);
    });
    sq.run(std::move(s));
  }
}

// Each of the first three call replies wakes the troop: leave, at index 3, is left out.
TEST(Troop, ACallWakesTheTroopWhichThenGreetsThePlayer) {
  for (int reply = 0; reply < 3; ++reply) {
    SCOPED_TRACE(kCallReplies[reply]);
    Square sq;
    Script s = sq.start();
    s.Pass().Click(0);
    test::ChooseReply(s, reply);
    s.Pass().After([&] {
      EXPECT_EQ(sq.control.Mode, state::ModeDescribe);
      EXPECT_EQ(sq.control.Descripts, Ids{"troop_begtalk_dscr1"});
      // The modes stack: the description returns to passive, which returns to fixed look.
      EXPECT_EQ(sq.control.PreDescriptMode, state::ModePassive);
      EXPECT_EQ(sq.control.PrePassiveMode, state::ModeFixedlook);
    });
    s.Pass().Click(2);
    // The greeting talk starts once the description has been dismissed.
    s.PassUntil(
        [&] {
          // Returns false until the talk begins, so the greeting checks run once, in the first
          // pass in talk mode.
          if (sq.control.Mode != state::ModeTalk) return false;
          EXPECT_EQ(sq.control.Speeches,
                    (Ids{"speak_troop_greet1", "speak_troop_greet2", "speak_troop_greet3"}));
          EXPECT_EQ(sq.control.PreTalkMode, state::ModeFixedlook);
          // The flag set when the wake-up description ended must be consumed by the start of the
          // greeting.
          EXPECT_FALSE(sq.local().troopBegTalkDescrDone) << "the done flag was taken";
          return true;
        },
        5);
    DismissSpeeches(s, 3);
    s.Pass();
    s.Pass().After([&] { EXPECT_EQ(sq.control.Mode, state::ModeFixedlook); });
    sq.run(std::move(s));
  }
}

// The speeches are ended either by a middle click at once or by three secondary clicks; both must
// lead to the same busy state and ambience.
TEST(Troop, TheHandedOverGlobeMakesTheTroopBusyAndChangesTheAmbience) {
  for (const bool middle : {false, true}) {
    SCOPED_TRACE(middle ? "all speeches at once" : "speeches one by one");
    Square sq;
    Script s = sq.start("rodglbpaint");
    s.Pass().Click(0).After([&] {
      // While the drawing is handed over, the old music and crowd loop still play; they change
      // only when the speeches end.
      EXPECT_TRUE(test::MusicIs(sq.d.Ctx(), "sonata_k132"));
      EXPECT_TRUE(test::SoundPlaying(sq.d.Ctx(), "loops/crowd"));
    });
    if (middle) {
      s.Pass().Click(1);
    } else {
      DismissSpeeches(s, 3);
    }
    s.Pass().After([&] {
      EXPECT_EQ(sq.control.Mode, state::ModeFixedlook);
      EXPECT_TRUE(sq.play.TroopTakenDraw);
      EXPECT_TRUE(test::MusicIs(sq.d.Ctx(), "galimathias"));
      EXPECT_FALSE(test::SoundPlaying(sq.d.Ctx(), "loops/crowd"));
      EXPECT_TRUE(test::SoundPlaying(sq.d.Ctx(), "loops/skool_yard2"));
    });
    // Busy from now on: the click starts nothing, the description has changed.
    s.Pass().Click(0).After([&] { EXPECT_EQ(sq.control.Mode, state::ModeFixedlook); });
    s.Pass().Click(2).After([&] { EXPECT_EQ(sq.control.Descripts, Ids{"troop_busy_dscr1"}); });
    sq.run(std::move(s));
  }
}

// After two of the three speeches, the drawing has already left the inventory, but the busy flag
// is still down.
TEST(Troop, BeforeTheHandOverTheTroopKeepsItsDrawingFlagDown) {
  Square sq;
  Script s = sq.start("rodglbpaint");
  s.Pass().Click(0);
  DismissSpeeches(s, 2);
  s.Pass().After([&] {
    EXPECT_EQ(sq.control.Speeches, Ids{"speak_troop_gavedraw3"});
    EXPECT_FALSE(sq.play.TroopTakenDraw);
    EXPECT_EQ(sq.play.Items,
              (Ids{"bluejug", "globe", "rodent", "rodentinglobe", "stonehead", "vase"}));
  });
  sq.run(std::move(s));
}

// Describing and clicking in the same pass: the description waits under the talk and is shown
// when it ends; a call that wakes the troop gives it up and still ends in fixed look.
TEST(Troop, ADescriptionAskedWithTheClickWaitsUnderTheTalk) {
  struct Case {
    const char* name;
    std::string item;
    int reply;
  };
  // Reply 3 is leave, -1 means the item brings a speech instead of replies, and 0 is a call that
  // wakes the troop.
  const Case cases[] = {{"leave", "", 3}, {"wrong item", "vase", -1}, {"call", "", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Square sq;
    Script s = sq.start(c.item);
    // In one pass the secondary click sets the description first, then the primary click opens the
    // talk over it, so PreTalkMode is Describe.
    s.Pass().Click(2).Click(0).After([&] {
      EXPECT_EQ(sq.control.Mode, state::ModeTalk);
      EXPECT_EQ(sq.control.PreTalkMode, state::ModeDescribe);
      EXPECT_EQ(sq.control.Descripts, Ids{"troop_dscr1"});
    });
    if (c.reply == 0) {
      test::ChooseReply(s, c.reply);
      // The call's wake-up description replaces the one waiting under the talk.
      s.Pass().After([&] { EXPECT_EQ(sq.control.Descripts, Ids{"troop_begtalk_dscr1"}); });
      s.Pass().Click(2);
      s.PassUntil([&] { return sq.control.Mode == state::ModeTalk; }, 5);
      DismissSpeeches(s, 3);
      s.Pass();
      s.Pass().After([&] { EXPECT_EQ(sq.control.Mode, state::ModeFixedlook); });
    } else {
      if (c.reply > 0) test::ChooseReply(s, c.reply);
      // The wrong item brings one speech to dismiss, after which the waiting description shows.
      if (c.reply < 0) DismissSpeeches(s, 1);
      s.Pass().After([&] {
        EXPECT_EQ(sq.control.Mode, state::ModeDescribe);
        EXPECT_EQ(sq.control.Descripts, Ids{"troop_dscr1"});
      });
      s.Pass().Click(2);
      s.Pass().After([&] { EXPECT_EQ(sq.control.Mode, state::ModeFixedlook); });
    }
    sq.run(std::move(s));
  }
}

}  // namespace
}  // namespace talvinor

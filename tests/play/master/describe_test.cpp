/*
 * The describe overlay takes a queue of text ids in Control.Descripts and shows the front one in a
 * dark box at the screen centre. A secondary click drops the front entry, and a middle click drops
 * them all. Once the queue is empty, the mode saved before the description returns on the
 * following pass. At that point the DoneSem flag, if one was given, is raised once. The remaining
 * tests cover wrapping at half the screen width, an id with no text, and a description opened from
 * the inventory that returns to it.
 */
#include "play/master/describe.hpp"

#include <gtest/gtest.h>

#include "core/core.hpp"
#include "overlay_support.hpp"
#include "play/font.hpp"
#include "support/driver.hpp"
#include "support/test_location.hpp"
#include "support/text_probe.hpp"

namespace talvinor {
namespace {

using test::Dark;
using test::Driver;
using test::Script;

// Id and text pairs for the language table. "long" is made long enough to wrap, and the rodent
// entries serve the inventory look.
const char* const kTexts =
    R"([["d1", "The first thing to say about it."], ["d2", "The second."], ["d3", "Third."],
        ["long", "A long description of a thing that no single line of half the screen could hold at all."],
        ["rodent", "Rodent"], ["rodent_dscr1", "A small rodent."], ["rodent_dscr2", "Asleep."]])";

const test::GameFolder& folder() {
  // Built once and shared by every test in this file.
  static const auto made = test::SoundFolder(kTexts);
  return *made;
}

TEST(Describe, ShowsQueuedDescriptionsInTurnThenGivesFreeLookBackAndRaisesTheFlagOnce) {
  Driver d(folder().Path());
  test::TestLocation loc;
  bool done = false;
  double yaw = 0;
  auto& control = d.St().Control;
  Script s;
  s.Pass().After([&] {
    // A location master in free look asks, holding the view still.
    d.Ctx().LockOrient();
    // The flag starts false and must become true only after the last description is dismissed.
    control.DescribeSem(state::DoneSem(done), {"d1", "d2", "d3"});
  });
  s.Pass().After([&] {
    EXPECT_EQ(control.Mode, state::ModeDescribe);
    EXPECT_TRUE(test::DarkRow(d, 0, -40, 40)) << "the box is at the screen centre";
    d.Snapshot("describe_box");
  });
  for (const char* next : {"d2", "d3"}) {
    // next is captured by value because the loop variable ends before the checks run. After
    // dismissing d1 the front is d2, then d3.
    s.Pass().Click(2).After([&, next] {
      ASSERT_FALSE(control.Descripts.empty());
      EXPECT_EQ(control.Descripts.front(), next);
      EXPECT_EQ(control.Mode, state::ModeDescribe);
    });
  }
  // The third click empties the queue, but the mode and the flag change only on the next pass.
  s.Pass().Click(2).After([&] {
    EXPECT_TRUE(control.Descripts.empty());
    EXPECT_EQ(control.Mode, state::ModeDescribe) << "the saved mode returns on the next pass";
    EXPECT_FALSE(done);
    yaw = d.Ctx().Orient().first;
  });
  s.Pass().After([&] {
    EXPECT_EQ(control.Mode, state::ModeFreelook);
    EXPECT_TRUE(done);
    // Cleared so that a second raise would show in the next pass.
    done = false;
    EXPECT_FALSE(test::DarkRow(d, 0, -40, 40));
  });
  s.Pass().Move(40, 0).After([&] {
    EXPECT_NE(d.Ctx().Orient().first, yaw) << "the mouse turns the view again";
    EXPECT_FALSE(done) << "raised once only";
  });
  test::PlayAndQuit(d, loc, s);
  EXPECT_FALSE(d.RanOut());
}

TEST(Describe, SecondaryAndMiddleButtons) {
  struct Case {
    const char* name;
    std::vector<int> buttons;
    std::vector<std::string> left;
  };
  // In {2, 1} the secondary click is handled and the middle one in the same pass is not, leaving
  // d2 and d3.
  const Case cases[] = {
      {"middle drops all", {1}, {}},
      {"secondary drops the first", {2}, {"d2", "d3"}},
      {"both in one pass: only the first goes", {2, 1}, {"d2", "d3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Driver d(folder().Path());
    test::TestLocation loc;
    loc.view = state::ViewFixed;
    auto& control = d.St().Control;
    Script s;
    s.Pass().After([&] { control.Describe({"d1", "d2", "d3"}); });
    s.Pass();
    s.Pass();
    // The clicks attach to the third pass, after the box has been shown.
    for (int b : c.buttons) s.Click(b);
    s.After([&] { EXPECT_EQ(control.Descripts, c.left); });
    s.Pass().After([&] {
      // The saved mode comes back one pass after the queue empties.
      EXPECT_EQ(control.Mode, c.left.empty() ? state::ModeFixedlook : state::ModeDescribe);
    });
    test::PlayAndQuit(d, loc, s);
  }
}

// A description wraps at half the screen's width: the box is as wide as that text and no wider.
TEST(Describe, WrapsAtHalfTheScreenWidth) {
  Driver d(folder().Path());
  test::TestLocation loc;
  loc.view = state::ViewFixed;
  Script s;
  s.Pass().After([&] { d.St().Control.Describe({"long"}); });
  s.Pass().After([&] {
    // Builds the same wrapped image to learn its size. The asserts make sure the text truly fills
    // most of a line and wraps past two lines.
    const video::StrImage wrapped = d.Ctx().MakeStrImage(
        font::FontDescribe, d.Ctx().LangGet("long"), true, test::GameFolder::kWidth / 2, 0, 0, 0);
    ASSERT_NE(wrapped.image, nullptr);
    ASSERT_GT(wrapped.w, test::GameFolder::kWidth / 4) << "the text fills most of a line";
    ASSERT_GT(wrapped.h, 2 * d.Ctx().FontHeight(font::FontDescribe)) << "and wraps";
    // The text is centred, so for w = 130 its left edge is at -65.
    const std::int64_t left = -(wrapped.w >> 1);
    EXPECT_TRUE(Dark(d.Pixel(left - 2, 0))) << "inside the box's margin";
    EXPECT_FALSE(Dark(d.Pixel(left - 14, 0))) << "beyond its outer ring";
    // Light grey letters centred on the screen, in a box 4 pixels wider on every side.
    EXPECT_EQ(test::TextMisses(d, font::FontDescribe, d.Ctx().LangGet("long"), left,
                               -(wrapped.h >> 1), 0xf0f0f0, 2, test::GameFolder::kWidth / 2),
              0);
    // The box spans 4 pixels beyond the text on each side, inclusive: from left - 4 to left + w +
    // 3.
    test::ExpectBoxSpan(d, 0, left - 4, left + wrapped.w + 3);
  });
  test::PlayAndQuit(d, loc, s);
}

// A description that has no text shows an empty box, which is dismissed like any other.
TEST(Describe, AMissingTextShowsAnEmptyBoxThatCanBeDismissed) {
  Driver d(folder().Path());
  test::TestLocation loc;
  loc.view = state::ViewFixed;
  auto& control = d.St().Control;
  Script s;
  s.Pass().After([&] { control.Describe({"no_such_text"}); });
  s.Pass().After([&] {
    // With no text the box is 8 x 8: dark at the centre, and light 8 pixels below it.
    EXPECT_TRUE(Dark(d.Pixel(0, 0)));
    EXPECT_FALSE(Dark(d.Pixel(0, 8))) << "an 8 x 8 box";
  });
  s.Pass().Click(2);
  s.Pass().After([&] { EXPECT_EQ(control.Mode, state::ModeFixedlook); });
  test::PlayAndQuit(d, loc, s);
}

TEST(Describe, AskedForInTheInventoryIsDrawnOverTheGridAndReturnsToIt) {
  Driver d(folder().Path());
  d.St().Playstate.Items = {"rodent"};
  test::TestLocation loc;
  loc.view = state::ViewFixed;
  auto& control = d.St().Control;
  double yaw = 0;
  // The first slot of the 320 x 200 grid: 3 x 2 slots, margins 28 and 16.
  const std::int64_t slotX = 28 - 160;
  const std::int64_t slotY = 16 - 100;
  Script s;
  s.Pass().After([&] {
    control.Mode = state::ModeInventory;
    d.Ctx().Input.SetMousePos(slotX + 10, slotY + 10);
    yaw = d.Ctx().Orient().first;
  });
  s.Pass().Click(2).After([&] {
    EXPECT_EQ(control.Mode, state::ModeDescribe);
    EXPECT_EQ(control.PreDescriptMode, state::ModeInventory);
    // Looking queues the item's two descriptions and saves the inventory as the mode to return to.
    EXPECT_EQ(control.Descripts, (std::vector<std::string>{"rodent_dscr1", "rodent_dscr2"}));
  });
  s.Pass().After([&] {
    // The item's picture stays in its slot, the box sits at the centre.
    EXPECT_TRUE(
        test::ColoursNear(d.Pixel(slotX + 60, slotY + 60), test::GameFolder::ItemColour(2)));
    EXPECT_TRUE(test::DarkRow(d, 0, -40, 40));
    d.Snapshot("describe_over_inventory");
  });
  s.Pass().Click(2);
  // The pointer moves during the second dismissal to check that the view stays locked through it.
  s.Pass().Move(30, 0).Click(2);
  s.Pass().After([&] {
    EXPECT_EQ(control.Mode, state::ModeInventory);
    EXPECT_EQ(d.Ctx().Orient().first, yaw) << "the view stays locked";
  });
  test::PlayAndQuit(d, loc, s);
}

}  // namespace
}  // namespace talvinor

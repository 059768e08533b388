#include <gtest/gtest.h>

#include <string>

#include "core/core.hpp"
#include "play/state/state.hpp"
#include "support/driver.hpp"
#include "wimpfen_support.hpp"

namespace talvinor {
namespace {

using test::Point;

constexpr int kW = 1280, kH = 720;

// Puts the pointer at a centred screen position, whatever it was before.
void moveTo(test::Script& s, Point p) {
  s.Pass().Move(-kW, -kH).Move(static_cast<int>(p.x + kW / 2), static_cast<int>(p.y + kH / 2));
}

TEST(SquareHover, EdgesAndPlacesNameThemselvesAndOnlyTheEdgeTakesAClick) {
  // The places' zones of a folder of the test's own: the fountain's overlaps the first of the
  // town hall's two rectangles.
  test::WimpfenFolder folder;
  folder.Replace("zones/wimpfen/expl1", "-300 -100 200 100\n");
  folder.Replace("zones/wimpfen/expl2", "-200 -150 200 100\n100 -300 50 50\n");
  test::Driver d(folder.Path());
  d.St().Playstate.WimpfenVisited = true;
  const Point fountain{-250, -25}, hall{-50, -125}, hallAbove{125, -275}, both{-150, -75};

  struct Case {
    const char* name;
    Point at;
    std::string item;
    std::string label;
    state::CursorMode cursor;
  };
  const Case cases[] = {
      {"left edge", {-kW / 2, -100}, "", "exit_sponge", state::CursorZoomout},
      {"right edge", {kW / 2 - 1, -200}, "", "exit_sponge", state::CursorZoomout},
      {"top edge", {-500, -kH / 2}, "", "exit_sponge", state::CursorZoomout},
      {"bottom edge", {0, kH / 2 - 1}, "", "exit_sponge", state::CursorZoomout},
      {"edge with an item", {-kW / 2, -100}, "globe", "", state::CursorLook},
      {"fountain", fountain, "", "expl1", state::CursorZone},
      {"fountain with an item", fountain, "vase", "expl1", state::CursorZone},
      {"town hall", hall, "", "expl2", state::CursorZone},
      {"town hall's second rectangle", hallAbove, "", "expl2", state::CursorZone},
      {"both", both, "", "expl2", state::CursorZone},
      {"troop", test::ZoneCentre(d.Ctx(), "wimpfen/troop"), "", "troop", state::CursorZone},
      {"nothing", {-500, 300}, "", "", state::CursorLook},
  };
  test::Hover hover;
  test::Script s;
  s.Pass();
  for (const Case& c : cases) {
    moveTo(s, c.at);
    s.After([&] { d.St().Control.Item = c.item; });
    // The click is the edge's alone; the places and an edge with an item in hand ignore it.
    const bool leaves = c.label == "exit_sponge";
    if (!leaves) {
      s.Pass().Click(0).After([&] {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hover.label, c.label);
        EXPECT_EQ(hover.cursor, c.cursor);
        EXPECT_FALSE(d.St().Control.Exit);
        EXPECT_EQ(d.St().Control.Mode, c.label == "troop" ? state::ModeTalk : state::ModeFixedlook);
      });
      // A talk started on the troop ends with its first reply.
      if (c.label == "troop") test::ChooseReply(s, 3);
      s.Pass();
    } else {
      s.Pass().After([&] {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hover.label, c.label);
        EXPECT_EQ(hover.cursor, c.cursor);
      });
    }
  }
  moveTo(s, {-kW / 2, 0});
  s.After([&] { d.St().Control.Item = ""; });
  s.Pass().Click(0);
  const Error err = d.RunLocation(test::ObservedSquare(hover), s);
  ASSERT_FALSE(err) << err.Message();
  EXPECT_FALSE(d.RanOut());
  EXPECT_EQ(d.St().Playstate.Loc, "sponge");
}

// The edge is a way out only in fixed look: in a talk or in the inventory the click stays put.
TEST(SquareHover, TheEdgeTakesNoClickOutsideFixedLook) {
  for (const state::OperMode mode : {state::ModeTalk, state::ModeInventory}) {
    SCOPED_TRACE(mode);
    test::Driver d(test::SquareFolder().Path());
    d.St().Playstate.WimpfenVisited = true;
    state::Control& control = d.St().Control;
    test::Hover hover;
    test::Script s;
    s.Pass();
    moveTo(s, {-kW / 2, 0});
    s.After([&] {
      if (mode == state::ModeTalk) {
        control.StartTalk("troop", nullptr);
        control.Speak({"speak_troop_greet1"});
      } else {
        control.Mode = mode;
      }
    });
    s.Pass().Click(0).After([&] { EXPECT_FALSE(control.Exit); });
    s.Pass().Key(SDL_SCANCODE_F10);
    const Error err = d.RunLocation(test::ObservedSquare(hover), s);
    ASSERT_FALSE(err) << err.Message();
    EXPECT_EQ(d.St().Playstate.NextLoc, "");
  }
}

}  // namespace
}  // namespace talvinor

/*
 * Each test drives the game through a Driver and a Script, where every pass feeds its input and
 * then runs its After check. HoverLocation stands in for a location master: its probe writes the
 * control's zone and cursor shape in every pass. The Cursor master then draws the matching picture
 * and label and resets both fields. Values set in one pass's After reach the probe only in the
 * next pass, so each case is set in one pass and checked in the pass after it. Screen coordinates
 * are measured from the centre.
 */
#include "play/master/cursor.hpp"

#include <gtest/gtest.h>

#include "core/core.hpp"
#include "support/blend_probe.hpp"
#include "support/driver.hpp"
#include "support/game_folder.hpp"
#include "support/test_location.hpp"

namespace talvinor {
namespace {

using test::Driver;
using test::GameFolder;
using test::Script;

// A location whose own master sets the hover label and shape in every pass, as a location
// master over its area does.
struct HoverLocation {
  // Empty makes the probe leave the control alone, so the pass runs as if nothing were hovered.
  std::string zone;
  state::CursorMode shape = state::CursorZone;
  test::TestLocation loc;

  HoverLocation() {
    // The lambda captures this, so a HoverLocation must stay where it was built until the run
    // ends.
    loc.own = [this](master::Mastermind& mm) {
      mm.Add(std::make_unique<test::Probe>([this](core::Context&, state::States& st) {
        if (zone.empty()) return;
        st.Control.Zone = zone;
        st.Control.Cursor = shape;
      }));
    };
  }
};

// With an item in hand, the requested shape gives way to CursorUse, or CursorUseon over a zone. An
// empty zone draws CursorLook. An unknown item id still yields the " + " join.
TEST(Cursor, ShowsTheShapeAndLabelOfThePassThenResetsThem) {
  struct Case {
    const char* item;
    const char* zone;
    state::CursorMode shape;  // what the location master asks for
    state::CursorMode drawn;
    const char* label;
  };
  const Case cases[] = {
      {"", "", state::CursorZone, state::CursorLook, ""},
      {"", "well", state::CursorZone, state::CursorZone, "Colour well"},
      {"", "well", state::CursorExit, state::CursorExit, "Colour well"},
      // Every other shape shows its own picture too.
      {"", "well", state::CursorDef, state::CursorDef, "Colour well"},
      {"", "well", state::CursorTalk, state::CursorTalk, "Colour well"},
      {"", "well", state::CursorRead, state::CursorRead, "Colour well"},
      {"", "well", state::CursorHand, state::CursorHand, "Colour well"},
      {"", "well", state::CursorTake, state::CursorTake, "Colour well"},
      {"", "well", state::CursorZoomin, state::CursorZoomin, "Colour well"},
      {"", "well", state::CursorZoomout, state::CursorZoomout, "Colour well"},
      {"", "no_such_id", state::CursorZone, state::CursorZone, ""},
      {"globe", "", state::CursorZone, state::CursorUse, "Globe + "},
      {"globe", "well", state::CursorExit, state::CursorUseon, "Globe + Colour well"},
      {"no_such_item", "", state::CursorZone, state::CursorUse, " + "},
  };
  Driver d(test::SharedGameFolder().Path());
  HoverLocation hover;
  // Both are sampled after the pointer reaches (-60, -40), before any label is shown.
  std::uint32_t noLabel = 0;    // beside the pointer, where the label goes
  std::uint32_t boxCorner = 0;  // where the label's box begins
  Script s;
  s.Pass();
  s.Pass().Key(SDL_SCANCODE_TAB);
  s.Pass().Move(-60, -40).After([&] {
    noLabel = d.Pixel(-60 + 12, -40 + 12);
    boxCorner = d.Pixel(-60 + 8, -40 + 8);
  });
  for (const Case& c : cases) {
    // Set here, read by the probe during the next pass.
    s.Pass().After([&] {
      hover.zone = c.zone;
      hover.shape = c.shape;
      d.St().Control.Item = c.item;
    });
    s.Pass().After([&] {
      SCOPED_TRACE(std::string(c.item) + " over " + c.zone);
      state::Control& control = d.St().Control;
      EXPECT_TRUE(test::ColoursNear(d.Pixel(-60, -40), GameFolder::CursorColour(c.drawn)));
      // A label is detected by the pixel at (+12, +12) from the pointer changing from its
      // unlabelled sample.
      EXPECT_EQ(d.Pixel(-60 + 12, -40 + 12) != noLabel, *c.label != '\0');
      if (*c.label != '\0') {
        // The letters are yellow: the brightest pixel of the label's first line.
        std::uint32_t brightest = 0;
        // Red plus green, so a yellow pixel outranks greys and the box. The scan covers 12 rows by
        // 52 columns from the box corner.
        const auto sum = [](std::uint32_t p) { return (p >> 16 & 0xff) + (p >> 8 & 0xff); };
        for (std::int64_t y = -40 + 8; y < -40 + 20; ++y) {
          for (std::int64_t x = -60 + 8; x < -60 + 60; ++x) {
            if (sum(d.Pixel(x, y)) > sum(brightest)) brightest = d.Pixel(x, y);
          }
        }
        // Yellow means high red and green with low blue.
        EXPECT_GE(brightest >> 16 & 0xff, 200u) << std::hex << brightest;
        EXPECT_GE(brightest >> 8 & 0xff, 200u) << std::hex << brightest;
        EXPECT_LE(brightest & 0xff, 60u) << std::hex << brightest;
        // Over a box of alpha 160.
        EXPECT_TRUE(
            test::ColoursNear(d.Pixel(-60 + 8, -40 + 8), test::Blended(boxCorner, 0, 160), 1));
      }
      // The label of this state, the zone being set again as in a pass.
      control.Zone = c.zone;
      EXPECT_EQ(hover.loc.Find<master::Cursor>()->Label(), c.label);
      control.Zone.clear();
      // Reset for the next pass.
      EXPECT_EQ(control.Cursor, state::CursorLook);
      EXPECT_EQ(control.Zone, "");
    });
  }
  // RunLocation returns a false Error when the run ends without failing.
  s.Pass().Key(SDL_SCANCODE_F10);
  ASSERT_FALSE(d.RunLocation(hover.loc.Fn(), s));
}

TEST(Cursor, KeepsTheLabelOnTheScreenAtTheEdgesButNotThePicture) {
  Driver d(test::SharedGameFolder().Path());
  HoverLocation hover;
  // On a centre-origin screen of width W, the rightmost column is W / 2 - 1.
  const std::int64_t right = GameFolder::kWidth / 2 - 1;
  const std::int64_t bottom = GameFolder::kHeight / 2 - 1;
  Script s;
  s.Pass();
  s.Pass().Key(SDL_SCANCODE_TAB);
  // The pointer pushed into the bottom-right corner.
  s.Pass().Move(1000, 1000).After([&] {
    EXPECT_EQ(d.Ctx().MousePos(), (std::pair{right, bottom}));
    // No label: the corner shows the cursor picture, cut by the edge.
    EXPECT_TRUE(
        test::ColoursNear(d.Pixel(right, bottom), GameFolder::CursorColour(state::CursorLook)));
    // The label appears in the next pass.
    hover.zone = "well";
  });
  s.Pass().After([&] {
    // The label, moved left and up, covers the picture.
    EXPECT_FALSE(
        test::ColoursNear(d.Pixel(right, bottom), GameFolder::CursorColour(state::CursorZone), 40));
  });
  s.Pass().Key(SDL_SCANCODE_F10);
  ASSERT_FALSE(d.RunLocation(hover.loc.Fn(), s));
}

// Outside fixed look and the inventory, nothing is drawn and Cursor keeps the probe's CursorExit.
// Zone is still cleared. The inventory resets the shape to the hand, and fixed look resets it to
// the look.
TEST(Cursor, DrawsNothingOutsideFixedLookAndTheInventoryButStillEmptiesTheLabel) {
  struct Case {
    state::OperMode mode;
    bool drawn;
    state::CursorMode after;
  };
  const Case cases[] = {
      {state::ModeFreelook, false, state::CursorExit},
      {state::ModeDescribe, false, state::CursorExit},
      {state::ModeTalk, false, state::CursorExit},
      {state::ModeRead, false, state::CursorExit},
      {state::ModePassive, false, state::CursorExit},
      {state::ModeInventory, true, state::CursorHand},
      {state::ModeFixedlook, true, state::CursorLook},
  };
  Driver d(test::SharedGameFolder().Path());
  HoverLocation hover;
  hover.zone = "well";
  hover.shape = state::CursorExit;
  Script s;
  s.Pass();
  for (const Case& c : cases) {
    // The mode takes effect for the following pass, where it is checked.
    s.Pass().After([&] { d.St().Control.Mode = c.mode; });
    s.Pass().After([&] {
      SCOPED_TRACE(c.mode);
      EXPECT_EQ(test::ColoursNear(d.Pixel(0, 0), GameFolder::CursorColour(state::CursorExit)),
                c.drawn);
      EXPECT_EQ(d.St().Control.Cursor, c.after);
      EXPECT_EQ(d.St().Control.Zone, "");
    });
  }
  s.Pass().Key(SDL_SCANCODE_F10);
  ASSERT_FALSE(d.RunLocation(hover.loc.Fn(), s));
}

// Removing one cursor picture makes the start fail with the loader's error, whose text the test
// matches exactly.
TEST(Cursor, AMissingPictureEndsTheStartWithItsError) {
  GameFolder folder;
  folder.Remove("animages/cursors/talk.png");
  Driver d(folder.Path());
  test::TestLocation loc;
  Script s;
  const Error err = d.RunLocation(loc.Fn(), s);
  ASSERT_TRUE(err);
  EXPECT_EQ(err.Message(), "Dir not found!");
}

}  // namespace
}  // namespace talvinor

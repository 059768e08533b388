/*
 * Checks the square location as a whole through wimpfen::Play and the game's location table, each
 * test setting Playstate on a Driver and running a Script until F10, an exit or a failed start. It
 * covers first-visit descriptions and a view that never turns, where the picture and the blurred
 * last screen are drawn at several window sizes, the ambience chosen on entry, the edge exit and
 * escape to the menu, cursor and portrait pixels with snapshots, and which removed data files stop
 * the start.
 */
#include "play/locs/wimpfen/wimpfen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/core.hpp"
#include "play/play.hpp"
#include "play/state/state.hpp"
#include "support/driver.hpp"
#include "support/engine_probe.hpp"
#include "wimpfen_support.hpp"

namespace talvinor {

using test::EngineProbe;
namespace {

using test::Driver;
using test::Script;
using Ids = std::vector<std::string>;

// The script must end the loop itself, by F10 or an exit; a loop that asked for more passes would
// set RanOut.
void runToEnd(Driver& d, Script s) {
  const Error err = d.RunLocation(wimpfen::Play, std::move(s));
  ASSERT_FALSE(err) << err.Message();
  EXPECT_FALSE(d.RanOut());
}

TEST(Wimpfen, TheFirstVisitDescribesTheSquareAndTheViewNeverTurns) {
  for (const bool visited : {false, true}) {
    SCOPED_TRACE(visited ? "later visit" : "first visit");
    Driver d(test::SquareFolder().Path());
    // The orientation set before the run must come out unchanged at the end, since the location
    // locks it.
    d.Ctx().SetOrient(33, -12);
    d.St().Playstate.WimpfenVisited = visited;
    Script s;
    s.Pass().After([&] {
      EXPECT_EQ(d.St().Control.View, state::ViewFixed);
      EXPECT_TRUE(d.St().Playstate.WimpfenVisited);
      EXPECT_EQ(d.St().Control.Descripts,
                (visited ? Ids{} : Ids{"visit_dscr1", "visit_dscr2", "visit_dscr3"}));
      EXPECT_EQ(d.St().Control.Mode, visited ? state::ModeFixedlook : state::ModeDescribe);
    });
    if (!visited) {
      // Three descriptions are dismissed one per pass, then one more pass lets the mode settle to
      // fixed look.
      for (int i = 0; i < 3; ++i) s.Pass().Click(2);
      s.Pass();
    }
    // Neither the look-mode keys nor the mouse turn the view or leave fixed look.
    s.Pass().Key(SDL_SCANCODE_TAB).Click(1).Move(-300, -150);
    s.Pass().After([&] {
      EXPECT_EQ(d.St().Control.Mode, state::ModeFixedlook);
      const auto [yaw, pitch] = d.Ctx().Orient();
      EXPECT_DOUBLE_EQ(yaw, 33);
      EXPECT_DOUBLE_EQ(pitch, -12);
      // The pointer itself still moves to where it was sent; only the view stays put.
      EXPECT_EQ(d.Ctx().MousePos(), (std::pair<std::int64_t, std::int64_t>{-300, -150}));
    });
    s.Pass().Key(SDL_SCANCODE_F10);
    runToEnd(d, std::move(s));
  }
}

// 0xRRGGBB of a pixel of a frame.
std::uint32_t framePixel(const video::Frame& f, std::int64_t x, std::int64_t y) {
  // Frames hold 4 bytes per pixel in row order, so pixel (x, y) starts at byte (y * width + x) *
  // 4.
  return test::RgbOf(f.pixels.data() + (y * f.width + x) * 4);
}

// Only at 1280 x 720 does the screen's corner show the picture; the larger or differently shaped
// windows leave the corner to the blurred last screen.
TEST(Wimpfen, ThePictureSitsCentredOverTheBlurredLastPictureWhereItLeavesRoom) {
  struct Case {
    int w, h;
    bool blurred;
  };
  const Case cases[] = {
      {1280, 720, false}, {1400, 800, true}, {1200, 800, true}, {1400, 700, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    // Each size needs its own folder, since the window size is written into its settings.
    const test::WimpfenFolder folder(c.w, c.h);
    Driver d(folder.Path());
    d.St().Playstate.WimpfenVisited = true;
    // The last picture of the place the player came from: one flat colour.
    auto& pixels = EngineProbe::pixels(*d.Ctx().Video);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
      pixels[i] = 50, pixels[i + 1] = 100, pixels[i + 2] = 200;
    }
    // Keeps the flat screen as the last picture; the blur expected below scales each channel by 25
    // and shifts right 7: 200 gives 5000 >> 7 = 39, 100 gives 19, 50 gives 9.
    d.Ctx().Shotscreen();
    // Its blurred copy is darkened: a box of 25 pixels summed and divided by 128.
    const std::uint32_t blur = (25 * 200 >> 7) << 16 | (25 * 100 >> 7) << 8 | (25 * 50 >> 7);

    auto picture = d.Ctx().LoadAnimage("wimpfen/wimpfen.webp");
    ASSERT_TRUE(picture && !EngineProbe::frames(**picture).empty());
    const video::Frame& frame = EngineProbe::frames(**picture).front();
    // The picture is centred on the origin: a 1280-wide frame starts at x = -640.
    const std::int64_t left = -(frame.width >> 1), top = -(frame.height >> 1);
    // Where the screen's corner shows the picture, the picture's pixel is expected there.
    auto expected = [&](std::int64_t x, std::int64_t y) {
      const std::int64_t px = x - left, py = y - top;
      const bool inside = px >= 0 && px < frame.width && py >= 0 && py < frame.height;
      return inside ? framePixel(frame, px, py) : blur;
    };
    // A point 8 pixels in from the screen's top-left corner: at 1280 x 720 it is (-632, -352).
    const std::int64_t cornerX = 8 - c.w / 2, cornerY = 8 - c.h / 2;
    Script s;
    // The first pass draws; the check reads the screen in the second.
    s.Pass();
    s.Pass().After([&] {
      // Blending an opaque picture leaves a rounding step.
      EXPECT_TRUE(test::ColoursNear(d.Pixel(cornerX, cornerY), expected(cornerX, cornerY)));
      // The corner is blurred exactly when it lies outside the picture.
      EXPECT_EQ(expected(cornerX, cornerY) == blur, c.blurred);
      // Inside the picture, away from the pointer and the troop: the picture itself.
      EXPECT_TRUE(
          test::ColoursNear(d.Pixel(-300, -200), framePixel(frame, -300 - left, -200 - top)));
    });
    s.Pass().Key(SDL_SCANCODE_F10);
    runToEnd(d, std::move(s));
  }
}

TEST(Wimpfen, TheAmbienceOnEntryFollowsTheStory) {
  for (const bool taken : {false, true}) {
    SCOPED_TRACE(taken ? "drawing taken" : "drawing not taken");
    Driver d(test::SquareFolder().Path());
    d.St().Playstate.WimpfenVisited = true;
    d.St().Playstate.TroopTakenDraw = taken;
    Script s;
    s.Pass().After([&] {
      EXPECT_EQ(test::SoundPlaying(d.Ctx(), "loops/crowd"), !taken);
      EXPECT_EQ(test::SoundPlaying(d.Ctx(), "loops/skool_yard2"), taken);
      EXPECT_TRUE(test::MusicIs(d.Ctx(), taken ? "galimathias" : "sonata_k132"));
    });
    s.Pass().Key(SDL_SCANCODE_F10);
    runToEnd(d, std::move(s));
  }
}

TEST(Wimpfen, TheScreenEdgeLeadsBackToTheSponge) {
  Driver d(test::SquareFolder().Path());
  d.St().Playstate.WimpfenVisited = true;
  d.St().Playstate.Loc = "wimpfen";
  Script s;
  // The pointer is sent far above the screen, onto the edge exit; the click there ends the loop
  // without F10.
  s.Pass().Move(0, -5000);
  s.Pass().Click(0);
  runToEnd(d, std::move(s));
  EXPECT_EQ(d.St().Playstate.Loc, "sponge");
  EXPECT_EQ(d.St().Playstate.PrevLoc, "wimpfen");
}

TEST(Wimpfen, TheGameKnowsTheSquareAndEscapeLeadsToTheMenu) {
  Driver d(test::SquareFolder().Path());
  d.St().Playstate.WimpfenVisited = true;
  d.St().Playstate.Loc = "wimpfen";
  play::LocationTable table = play::Locations();
  ASSERT_TRUE(table.contains("wimpfen"));
  std::string cameFrom;
  // Stands in for the menu location: records where it was entered from and sets Terminate, so
  // RunLoop returns.
  table["META"] = [&](core::Context&, state::States& st) -> Error {
    cameFrom = st.Playstate.PrevLoc;
    st.Playstate.Terminate = true;
    return {};
  };
  Script s;
  s.Pass();
  s.Pass().Key(SDL_SCANCODE_ESCAPE);
  const Error err = d.RunLoop(std::move(s), table);
  ASSERT_FALSE(err) << err.Message();
  EXPECT_EQ(cameFrom, "wimpfen");
}

// Whether a cursor picture is drawn centred at the pointer: its opaque pixels are on the screen,
// but for the corner under the label.
bool cursorShown(Driver& d, const char* file, test::Point at) {
  auto cursor = d.Ctx().LoadAnimage(file);
  if (!cursor || EngineProbe::frames(**cursor).empty()) return false;
  const video::Frame& f = EngineProbe::frames(**cursor).front();
  int compared = 0;
  for (std::int64_t y = 0; y < f.height; ++y) {
    for (std::int64_t x = 0; x < f.width; ++x) {
      // Only fully opaque cursor pixels are compared, since blended ones depend on the screen
      // below.
      if (f.pixels[(y * f.width + x) * 4 + 3] != 255) continue;
      const std::int64_t sx = at.x - (f.width >> 1) + x, sy = at.y - (f.height >> 1) + y;
      // Skips the quarter below and right of the pointer plus 8, where the label may cover the
      // cursor.
      if (sx >= at.x + 8 && sy >= at.y + 8) continue;
      if (!test::ColoursNear(d.Pixel(sx, sy), framePixel(f, x, y))) return false;
      ++compared;
    }
  }
  // At least one pixel must have matched, so a fully transparent cursor does not count as shown.
  return compared > 0;
}

TEST(Wimpfen, SnapshotsOfTheTroopUnderThePointerAndInConversation) {
  Driver d(test::SquareFolder().Path());
  d.St().Playstate.WimpfenVisited = true;
  d.St().Playstate.Items = {"globe", "rodent"};
  const test::Point troop = test::ZoneCentre(d.Ctx(), "wimpfen/troop");
  auto portrait = d.Ctx().LoadAnimage("wimpfen/troop_talk.png");
  ASSERT_TRUE(portrait && !EngineProbe::frames(**portrait).empty());
  const video::Frame& face = EngineProbe::frames(**portrait).front();
  // Top-left of a 1280 x 720 screen in centred coordinates; the portrait is checked at an 8-pixel
  // inset, sampled at its pixel (40, 60).
  constexpr std::int64_t kLeft = -640, kTop = -360;
  Script s;
  s.Pass().Move(static_cast<int>(troop.x), static_cast<int>(troop.y));
  s.Pass().Advance(1000).After([&] {
    EXPECT_TRUE(cursorShown(d, "cursors/zone.png", troop));
    d.Snapshot("wimpfen_troop_pointer");
  });
  s.Pass().Click(0);
  s.Pass().After([&] {
    EXPECT_TRUE(
        test::ColoursNear(d.Pixel(kLeft + 8 + 40, kTop + 8 + 60), framePixel(face, 40, 60)));
    d.Snapshot("wimpfen_troop_replies");
  });
  // Leaving the replies takes one more pass before the globe is put in the hand for the second
  // talk.
  test::ChooseReply(s, 3);  // leave them
  s.Pass();
  s.Pass().After([&] { d.St().Control.Item = "globe"; });
  s.Pass().Click(0);
  s.Pass().After([&] {
    EXPECT_EQ(d.St().Control.Speeches, Ids{"speak_troop_rodentorglobe1"});
    EXPECT_TRUE(
        test::ColoursNear(d.Pixel(kLeft + 8 + 40, kTop + 8 + 60), framePixel(face, 40, 60)));
    d.Snapshot("wimpfen_troop_speech");
  });
  s.Pass().Key(SDL_SCANCODE_F10);
  runToEnd(d, std::move(s));
}

}  // namespace
}  // namespace talvinor

namespace talvinor {
namespace {

TEST(Wimpfen, MissingAssetsEndTheStartOrAreDoneWithout) {
  struct Case {
    const char* file;
    bool fails;
  };
  // The loops, the troop's zone and piece, and the talk portrait must exist for the start to
  // succeed; an explosion zone or the picture may be missing.
  const Case cases[] = {
      {"sounds/loops/crowd.ogg", true},
      {"sounds/loops/skool_yard2.ogg", true},
      {"zones/wimpfen/troop", true},
      {"pieces/wimpfen/troop", true},
      {"animages/wimpfen/troop_talk.png", true},
      {"zones/wimpfen/expl1", false},
      {"animages/wimpfen/wimpfen.webp", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Each case gets its own small folder, since Remove changes it.
    const test::WimpfenFolder folder(320, 200);
    folder.Remove(c.file);
    test::Driver d(folder.Path());
    d.St().Playstate.WimpfenVisited = true;
    test::Script s;
    // A failing case scripts this one pass only, so its start must fail without asking for another
    // pass.
    s.Pass();  // the masters' start
    if (!c.fails) {
      s.Pass();
      s.Pass().Key(SDL_SCANCODE_F10);
    }
    const Error err = d.RunLocation(wimpfen::Play, std::move(s));
    EXPECT_EQ(static_cast<bool>(err), c.fails);
    // A pass of the loop after a failed start would have found the script used up.
    EXPECT_FALSE(d.RanOut()) << "a failed start runs no pass of the loop";
  }
}

}  // namespace
}  // namespace talvinor

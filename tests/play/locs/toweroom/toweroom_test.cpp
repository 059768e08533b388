#include "play/locs/toweroom/toweroom.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/core.hpp"
#include "core/low/low.hpp"
#include "core/video/video.hpp"
#include "core/world/scan.hpp"
#include "play/font.hpp"
#include "play/locs/panorama_aim.hpp"
#include "play/locs/toweroom/bookmaster.hpp"
#include "play/locs/toweroom/doormaster.hpp"
#include "support/audio_probe.hpp"
#include "support/blend_probe.hpp"
#include "support/driver.hpp"
#include "support/engine_probe.hpp"
#include "support/game_folder.hpp"
#include "support/temp_dir.hpp"
#include "support/test_location.hpp"
#include "support/text_probe.hpp"

namespace talvinor {

using test::EngineProbe;
namespace {

using test::Driver;
using test::Script;

const std::filesystem::path kData = TALVINOR_DATA_DIR;

const std::vector<std::string> kPages = {"book_page1", "book_page2", "book_page3", "book_page4",
                                         "book_page5", "book_page6", "book_page7"};

// Turns the view so that the middle of the zone's largest rectangle lies at the screen centre,
// where fixed look puts the pointer.
void aimAt(core::Context& ctx, const std::string& zone) {
  auto text = low::ReadFile((kData / "zones" / zone).string());
  ASSERT_TRUE(text) << zone;
  const auto rects = world::scanZone(*text);
  ASSERT_FALSE(rects.empty()) << zone;
  const world::rect r = *std::max_element(rects.begin(), rects.end(),
                                          [](auto& a, auto& b) { return a.w * a.h < b.w * b.h; });
  const double x = static_cast<double>(r.x) + static_cast<double>(r.w) / 2;
  const double y = static_cast<double>(r.y) + static_cast<double>(r.h) / 2;
  ctx.SetOrient((2048 - x) * 360 / 4096, 90 - (y + 0.5) * 180 / 2048);
}

// Pixels of the view up and left of the pointer, where neither the cursor nor its label lies.
std::vector<std::uint32_t> viewAbovePointer(const Driver& d) {
  std::vector<std::uint32_t> pixels;
  for (std::int64_t y = -76; y <= -28; y += 8)
    for (std::int64_t x = -76; x <= -28; x += 8) pixels.push_back(d.Pixel(x, y));
  return pixels;
}

// Blending an opaque picture onto the panorama keeps a rounding step of what lay below.
bool allNear(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!test::ColoursNear(a[i], b[i])) return false;
  return true;
}

bool orientIs(Driver& d, double yaw, double pitch) {
  const auto [y, p] = d.Ctx().Orient();
  return std::abs(y - yaw) < 1e-9 && std::abs(p - pitch) < 1e-9;
}

// A driver in the real game folder, in the room on a later visit (no fade-in), with the view
// aimed at a zone; the first two passes start the masters and enter fixed look.
struct Room {
  Driver d{kData};
  Script s;

  explicit Room(const std::string& zone, bool doorOpened = false) {
    d.St().Playstate.RoomVisited = true;
    d.St().Playstate.DoorOpened = doorOpened;
    aimAt(d.Ctx(), zone);
    s.Pass();
    s.Pass().Key(SDL_SCANCODE_TAB);
  }
  state::Control& control() { return d.St().Control; }
};

TEST(Toweroom, FirstVisitFadesInWithTheViewFrozenThenDescribesTheRoom) {
  Driver d(kData);
  d.St().Playstate.PrevLoc = "cave";
  d.Ctx().SetOrient(30, 10);
  std::int64_t fadeStart = 0;
  std::int64_t describedAt = 0;
  Script s;
  s.Pass().After([&] {
    EXPECT_TRUE(d.St().Playstate.RoomVisited);
    EXPECT_EQ(d.St().Control.Mode, state::ModePassive);
    EXPECT_EQ(d.St().Control.PrePassiveMode, state::ModeFreelook);
    EXPECT_TRUE(d.St().Control.Fading);
    EXPECT_FALSE(d.St().Control.FadeOut);
    EXPECT_EQ(d.St().Control.FadeDuration, 4000);
    EXPECT_TRUE(d.St().Control.FadeCubic);
    EXPECT_TRUE(orientIs(d, -90, 0));
  });
  // The fade begins in the first pass of the frame loop.
  s.Pass().After([&] { fadeStart = d.Now(); });
  // The mouse does not turn the view, Tab does not enter fixed look, clicks do nothing.
  s.Pass().Advance(1000).Move(200, 100).Key(SDL_SCANCODE_TAB).Click(0).After([&] {
    EXPECT_EQ(d.St().Control.Mode, state::ModePassive);
    EXPECT_TRUE(orientIs(d, -90, 0));
    // A quarter into the fade the picture is still dark.
    EXPECT_TRUE(EngineProbe::fade(*d.Ctx().Video));
    EXPECT_LT(EngineProbe::fadeLevel(*d.Ctx().Video), 64);
  });
  s.PassUntil([&] { return d.St().Control.Mode != state::ModePassive; }, 100)
      .Advance(50)
      .After([&] { describedAt = d.Now(); });
  s.Pass().After([&] {
    EXPECT_EQ(d.St().Control.Mode, state::ModeDescribe);
    EXPECT_EQ(d.St().Control.Descripts, std::vector<std::string>{"visit_dscr1"});
    EXPECT_FALSE(d.Ctx().LangGet("visit_dscr1").empty());
    EXPECT_FALSE(d.St().Control.Fading);
  });
  // Still frozen while the text is read.
  s.Pass().Move(200, 100).After([&] { EXPECT_TRUE(orientIs(d, -90, 0)); });
  s.Pass().Click(2);
  s.Pass().After([&] { EXPECT_EQ(d.St().Control.Mode, state::ModeFreelook); });
  s.Pass().Move(200, 100).After([&] { EXPECT_FALSE(orientIs(d, -90, 0)); });
  s.Pass().Key(SDL_SCANCODE_ESCAPE);
  ASSERT_FALSE(d.RunLocation(toweroom::Play, s));
  EXPECT_FALSE(d.RanOut());
  // The fade ran its 4000 ms; the text followed one pass after its end.
  EXPECT_GT(describedAt - fadeStart, 4000);
  EXPECT_LE(describedAt - fadeStart, 4000 + 2 * 50);
  EXPECT_EQ(d.St().Playstate.Loc, "META");
}

TEST(Toweroom, LaterVisitsLookByTheirEntryAndNeitherFadeNorDescribe) {
  struct Case {
    const char* prev;
    double yaw, pitch;
  };
  const Case cases[] = {{"cave", -90, 0}, {"toweroof", 40, -20}, {"META", 40, -20}, {"", 40, -20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prev);
    Driver d(kData);
    d.St().Playstate.RoomVisited = true;
    d.St().Playstate.PrevLoc = c.prev;
    d.Ctx().SetOrient(40, -20);
    Script s;
    s.Pass().After([&] {
      EXPECT_TRUE(orientIs(d, c.yaw, c.pitch));
      // The room and its music, and no other sound.
      EXPECT_GT(test::PanoramaShare(d.Ctx(), "toweroom/toweroom.webp"), 0.9);
      EXPECT_TRUE(test::MusicIs(d.Ctx(), "isladelsol"));
      EXPECT_EQ(Mix_Playing(-1), 0);
    });
    s.Pass().Advance(5000).After([&] {
      EXPECT_EQ(d.St().Control.Mode, state::ModeFreelook);
      EXPECT_FALSE(d.St().Control.Fading);
      EXPECT_TRUE(d.St().Control.Descripts.empty());
      // Lit at once: no fade from black.
      EXPECT_FALSE(EngineProbe::fade(*d.Ctx().Video));
      EXPECT_FALSE(test::ColoursNear(d.Pixel(0, 0), 0x000000, 8));
    });
    // Free look turns the view at once.
    s.Pass().Move(200, 100).After([&] { EXPECT_FALSE(orientIs(d, c.yaw, c.pitch)); });
    s.Pass().Key(SDL_SCANCODE_F10);
    ASSERT_FALSE(d.RunLocation(toweroom::Play, s));
    EXPECT_TRUE(d.St().Playstate.Terminate);
  }
}

TEST(Toweroom, TheBookOpensAtItsFirstPageAndTurnsThroughAllSeven) {
  Room r("toweroom/book");
  r.s.Pass().Click(0).After([&] {
    EXPECT_EQ(r.control().Mode, state::ModeRead);
    EXPECT_EQ(r.control().Pages, kPages);
    EXPECT_EQ(r.control().PageSel, 0);
    EXPECT_EQ(r.control().PreReadMode, state::ModeFixedlook);
    EXPECT_FALSE(r.control().ReadDoneSem.Refers());
  });
  for (int page = 1; page <= 7; ++page) {
    r.s.Pass().Click(2).After([&r, page] {
      // The last page stays when turned on.
      EXPECT_EQ(r.control().PageSel, std::min(page, 6));
    });
  }
  r.s.Pass().Click(1).After([&] {
    EXPECT_EQ(r.control().Mode, state::ModeFixedlook);
    for (const std::string& page : kPages) EXPECT_FALSE(r.d.Ctx().LangGet(page).empty()) << page;
  });
  r.s.Pass().Key(SDL_SCANCODE_F10);
  ASSERT_FALSE(r.d.RunLocation(toweroom::Play, r.s));
  EXPECT_FALSE(r.d.RanOut());
}

// Both buttons in one pass over the book or the closed door: the description is queued first
// and shown once the book has closed or the door has opened; dismissing it returns to fixed
// look.
TEST(Toweroom, DescribedAndUsedInOnePassTheDescriptionFollows) {
  struct Case {
    const char* zone;
    const char* description;
    state::OperMode during;
    bool closeBook;  // the middle button closes the book; the door ends its opening by itself
  };
  const Case cases[] = {{"toweroom/book", "book_dscr1", state::ModeRead, true},
                        {"toweroom/door", "door_dscr1", state::ModePassive, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    Room r(c.zone);
    r.s.Pass().Click(2).Click(0).After([&] {
      EXPECT_EQ(r.control().Mode, c.during);
      EXPECT_EQ(r.control().Descripts, std::vector<std::string>{c.description});
    });
    r.s.Pass().Advance(1000);
    if (c.closeBook) r.s.Click(1);
    r.s.After([&] {
      EXPECT_EQ(r.control().Mode, state::ModeDescribe);
      EXPECT_EQ(r.control().Descripts, std::vector<std::string>{c.description});
      EXPECT_FALSE(r.d.Ctx().LangGet(c.description).empty());
    });
    r.s.Pass().Click(2);
    r.s.Pass().After([&] { EXPECT_EQ(r.control().Mode, state::ModeFixedlook); });
    r.s.Pass().Key(SDL_SCANCODE_F10);
    ASSERT_FALSE(r.d.RunLocation(toweroom::Play, r.s));
    EXPECT_FALSE(r.d.RanOut());
  }
}

TEST(Toweroom, TheDoorOpensInOneSecondOfPassiveAnimationAndStaysOpen) {
  std::vector<std::uint32_t> opened;
  {
    Room r("toweroom/door");
    std::vector<std::uint32_t> closed;
    std::vector<std::uint32_t> halfOpen;
    std::int64_t clickedAt = 0;
    r.s.Pass().After([&] { closed = viewAbovePointer(r.d); });
    r.s.Pass().Advance(10).Click(0).After([&] {
      clickedAt = r.d.Now();
      EXPECT_EQ(r.control().Mode, state::ModePassive);
      EXPECT_EQ(r.control().PrePassiveMode, state::ModeFixedlook);
      EXPECT_FALSE(r.d.St().Playstate.DoorOpened);
    });
    // Nine tenths of the second: still opening; a second click, Tab and Escape do nothing.
    for (int i = 1; i <= 9; ++i) {
      r.s.Pass().Advance(100).Click(0).Key(SDL_SCANCODE_TAB).Key(SDL_SCANCODE_ESCAPE).After([&, i] {
        EXPECT_EQ(r.control().Mode, state::ModePassive);
        EXPECT_FALSE(r.d.St().Playstate.DoorOpened);
        EXPECT_FALSE(r.control().Exit);
        if (i == 5) {
          halfOpen = viewAbovePointer(r.d);
          // Half way between two frames: the panorama holds the door's two frames mixed.
          const world::Piece* door = nullptr;
          for (const world::PieceRef& p : r.d.Ctx().World.pieces) {
            if (p->animage && EngineProbe::frames(*p->animage).size() > 1) door = p.get();
          }
          ASSERT_NE(door, nullptr);
          const auto [mixed, compared] =
              test::FramesMixed(*door->animage, EngineProbe::frames(*door->animage).front().height,
                                [&](std::int64_t x, std::int64_t y) {
                                  return test::PanoramaTexel(r.d.Ctx(), door->x + x, door->y + y);
                                });
          EXPECT_GT(compared, 100);
          EXPECT_EQ(mixed, compared);
        }
      });
    }
    r.s.Pass().Advance(100).After([&] {
      EXPECT_EQ(r.d.Now() - clickedAt, 1000);
      EXPECT_EQ(r.control().Mode, state::ModeFixedlook);
      EXPECT_TRUE(r.d.St().Playstate.DoorOpened);
    });
    // The pass that ended the opening drew before it painted the open door.
    r.s.Pass();
    r.s.Pass().After([&] { opened = viewAbovePointer(r.d); });
    r.s.Pass().Click(0);
    ASSERT_FALSE(r.d.RunLocation(toweroom::Play, r.s));
    EXPECT_FALSE(r.d.RanOut());
    // The animation is painted while it runs, between the closed and the open door.
    EXPECT_FALSE(allNear(closed, opened));
    EXPECT_FALSE(allNear(halfOpen, closed));
    EXPECT_FALSE(allNear(halfOpen, opened));
    EXPECT_EQ(r.d.St().Playstate.Loc, "toweroof");
  }
  // A later entry (a load, say) paints the same open door at once, and it is the exit.
  Room again("toweroom/door", true);
  again.s.Pass().After([&] { EXPECT_TRUE(allNear(viewAbovePointer(again.d), opened)); });
  again.s.Pass().Click(0);
  ASSERT_FALSE(again.d.RunLocation(toweroom::Play, again.s));
  EXPECT_EQ(again.d.St().Playstate.Loc, "toweroof");
}

// The real game folder, linked entry by entry into a temporary one whose sound folder has the
// door's creak or lacks it.
class DataWithDoorSound {
 public:
  explicit DataWithDoorSound(bool withSound) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(kData)) {
      if (entry.path().filename() != "sounds")
        fs::create_directory_symlink(entry.path(), dir_.Path() / entry.path().filename());
    }
    const fs::path sounds = dir_.Path() / "sounds";
    fs::create_directory(sounds);
    for (const auto& entry : fs::directory_iterator(kData / "sounds")) {
      if (entry.path().filename() != "dooropen.ogg")
        fs::create_symlink(entry.path(), sounds / entry.path().filename());
    }
    if (withSound) fs::create_symlink(kData / "sounds/onecrick.ogg", sounds / "dooropen.ogg");
  }
  const std::filesystem::path& Path() const { return dir_.Path(); }

 private:
  test::TempDir dir_;
};

TEST(Toweroom, TheDoorSoundsOnceAsItOpensAndOpensSilentlyWithoutItsSound) {
  for (const bool withSound : {true, false}) {
    SCOPED_TRACE(withSound ? "with its sound" : "without its sound");
    DataWithDoorSound data(withSound);
    Driver d(data.Path());
    d.St().Playstate.RoomVisited = true;
    aimAt(d.Ctx(), "toweroom/door");
    Script s;
    s.Pass();
    s.Pass().Key(SDL_SCANCODE_TAB);
    s.Pass().Click(0).After([&] { EXPECT_EQ(test::SoundStarted(d.Ctx(), "dooropen"), withSound); });
    s.Pass().Advance(1000).After([&] { EXPECT_TRUE(d.St().Playstate.DoorOpened); });
    s.Pass().Key(SDL_SCANCODE_F10);
    ASSERT_FALSE(d.RunLocation(toweroom::Play, s));
  }
}

// What the pointer shows and what a primary click does, with and without an item in hand.
// The book's and the door's masters run with a probe right after them that sees their label
// and cursor before the cursor master draws and resets them.
TEST(Toweroom, HoverAndClickOverTheBookAndTheDoor) {
  struct Case {
    const char* zone;
    bool doorOpened;
    const char* item;
    const char* label;
    state::CursorMode cursor;  // as the masters set it; an item in hand makes it use-on
    state::OperMode afterClick;
    const char* next;
  };
  const Case cases[] = {
      {"toweroom/book", false, "", "book", state::CursorRead, state::ModeRead, ""},
      {"toweroom/book", false, "globe", "book", state::CursorRead, state::ModeRead, ""},
      {"toweroom/door", false, "", "door", state::CursorZone, state::ModePassive, ""},
      {"toweroom/door", false, "globe", "door", state::CursorZone, state::ModePassive, ""},
      {"toweroom/door", true, "", "exit_roof", state::CursorExit, state::ModeFixedlook, "toweroof"},
      {"toweroom/door", true, "globe", "", state::CursorLook, state::ModeFixedlook, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + (c.doorOpened ? " open" : "") + " item:" + c.item);
    Driver d(kData);
    d.St().Playstate.DoorOpened = c.doorOpened;
    std::string label;
    state::CursorMode cursor = state::CursorDef;
    test::TestLocation loc;
    loc.panorama = false;
    loc.own = [&](master::Mastermind& mm) {
      mm.Add(std::make_unique<toweroom::Bookmaster>(), std::make_unique<toweroom::Doormaster>(),
             std::make_unique<test::Probe>([&](core::Context&, state::States& st) {
               label = st.Control.Zone;
               cursor = st.Control.Cursor;
             }));
    };
    aimAt(d.Ctx(), c.zone);
    Script s;
    s.Pass();
    s.Pass().Key(SDL_SCANCODE_TAB).After([&] { d.St().Control.Item = c.item; });
    s.Pass().After([&] {
      EXPECT_EQ(label, c.label);
      EXPECT_EQ(cursor, c.cursor);
    });
    s.Pass().Click(0).After([&] {
      EXPECT_EQ(d.St().Control.Mode, c.afterClick);
      EXPECT_EQ(d.St().Control.Item, c.item);
      EXPECT_EQ(d.St().Control.Exit, std::string(c.next) != "");
    });
    // The exit's click has left the room; otherwise F10 ends it.
    if (std::string(c.next) == "") s.Pass().Key(SDL_SCANCODE_F10);
    ASSERT_FALSE(d.RunLocation(loc.Fn(), s));
    if (std::string(c.next) != "") {
      EXPECT_EQ(d.St().Playstate.Loc, c.next);
    } else {
      EXPECT_TRUE(d.St().Playstate.Terminate);
    }
  }
}

TEST(Toweroom, TheOpenedDoorIsAnExitInThePassThatEndsTheOpening) {
  Driver d(kData);
  std::string label;
  test::TestLocation loc;
  loc.panorama = false;
  loc.own = [&](master::Mastermind& mm) {
    mm.Add(std::make_unique<toweroom::Doormaster>(),
           std::make_unique<test::Probe>(
               [&](core::Context&, state::States& st) { label = st.Control.Zone; }));
  };
  aimAt(d.Ctx(), "toweroom/door");
  Script s;
  s.Pass();
  s.Pass().Key(SDL_SCANCODE_TAB);
  s.Pass().Click(0);
  s.PassUntil([&] { return d.St().Playstate.DoorOpened; }, 20).Advance(100).After([&] {
    EXPECT_EQ(label, d.St().Playstate.DoorOpened ? "exit_roof" : "");
  });
  s.Pass().Key(SDL_SCANCODE_F10);
  ASSERT_FALSE(d.RunLocation(loc.Fn(), s));
  EXPECT_TRUE(d.St().Playstate.DoorOpened);
  EXPECT_EQ(label, "exit_roof");
}

TEST(Toweroom, SnapshotsOfTheBookWithTheReadCursorAndOfTheOpenDoorWithTheExitCursor) {
  struct Case {
    const char* zone;
    bool doorOpened;
    const char* cursor;  // the shape's picture
    const char* label;
    const char* name;
  };
  const Case cases[] = {
      {"toweroom/book", false, "cursors/read.png", "book", "toweroom_book_read_cursor"},
      {"toweroom/door", true, "cursors/exit.png", "exit_roof", "toweroom_open_door_exit_cursor"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Room r(c.zone, c.doorOpened);
    r.s.Pass().Advance(20).After([&] {
      EXPECT_EQ(r.d.Ctx().VideoW(), 1280);
      EXPECT_EQ(r.d.Ctx().VideoH(), 720);
      // The pointer at the centre: the shape's picture centred on it, whole down to the row where
      // the label begins, 8 pixels right of and below the pointer, in yellow.
      const auto picture = r.d.Ctx().LoadAnimage(c.cursor);
      ASSERT_TRUE(picture);
      const std::int64_t w = (*picture)->W0(), h = (*picture)->H0();
      EXPECT_EQ(test::PictureMisses(r.d, **picture, -(w >> 1), -(h >> 1), (h >> 1) + 8), 0);
      EXPECT_EQ(
          test::TextMisses(r.d, font::FontCursor, r.d.Ctx().LangGet(c.label), 8, 8, 0xffff00, 2),
          0);
      r.d.Snapshot(c.name);
    });
    r.s.Pass().Key(SDL_SCANCODE_F10);
    ASSERT_FALSE(r.d.RunLocation(toweroom::Play, r.s));
  }
}

TEST(Toweroom, WithoutItsTextsTheRoomEndsBeforeAnythingIsSetUp) {
  Driver d(test::SharedGameFolder().Path());
  const Error err = d.RunLocation(toweroom::Play, Script{});
  EXPECT_TRUE(err);
  EXPECT_FALSE(d.St().Playstate.RoomVisited);
  EXPECT_FALSE(d.RanOut()) << "the room read the clock before it failed";
}

}  // namespace
}  // namespace talvinor

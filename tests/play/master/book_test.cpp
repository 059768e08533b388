#include "play/master/book.hpp"

#include <gtest/gtest.h>

#include "core/core.hpp"
#include "overlay_support.hpp"
#include "play/font.hpp"
#include "support/blend_probe.hpp"
#include "support/driver.hpp"
#include "support/test_location.hpp"
#include "support/text_probe.hpp"

namespace talvinor {
namespace {

using test::Driver;
using test::Script;

const std::vector<std::string> kPages = {"p1", "p2", "p3", "p4", "p5", "p6", "p7"};

const test::GameFolder& folder() {
  static const auto made = [] {
    auto f = test::SoundFolder(
        R"([["p1", "It was a dark night, and the tower stood alone."], ["p2", "Two"],
            ["p3", "Three"], ["p4", "Four"], ["p5", "Five"], ["p6", "Six"], ["p7", "Seven"]])");
    // The book's own font, so that a page set in another font of the list shows apart.
    test::UseGameFont(*f, "alice.ttf");
    return f;
  }();
  return *made;
}

// Each pass of the script: its input, then the page shown and whether the page-turn sound
// started in it. The sounds are halted after every pass, so a started sound is a new one.
struct Turn {
  const char* name;
  std::vector<int> clicks;
  int wheel;
  std::int64_t page;
  bool sound;
};

void runTurns(std::int64_t startPage, const std::vector<std::string>& pages,
              const std::vector<Turn>& turns) {
  Driver d(folder().Path());
  test::TestLocation loc;
  loc.view = state::ViewFixed;
  auto& control = d.St().Control;
  Script s;
  s.Pass().After([&] {
    control.Read(pages);
    control.PageSel = startPage;
  });
  s.Pass().After([&] {
    EXPECT_EQ(test::Playing(), 1) << "the book opens with the page-turn sound";
    Mix_HaltChannel(-1);
  });
  for (const Turn& t : turns) {
    s.Pass();
    for (int b : t.clicks) s.Click(b);
    if (t.wheel != 0) s.Wheel(t.wheel);
    // The page turned in a pass is built, with its sound, on the next one.
    s.Pass().After([&] {
      SCOPED_TRACE(t.name);
      EXPECT_EQ(control.PageSel, t.page);
      EXPECT_EQ(test::Playing(), t.sound ? 1 : 0);
      EXPECT_EQ(control.Mode, state::ModeRead);
      Mix_HaltChannel(-1);
    });
  }
  test::PlayAndQuit(d, loc, s);
}

TEST(Book, TurnsSevenPagesWithinTheirBounds) {
  runTurns(0, kPages,
           {
               {"wheel up on the first page", {}, 1, 0, false},
               {"secondary on the first page", {2}, 0, 1, true},
               {"wheel down", {}, -1, 2, true},
               {"wheel down and secondary: one page on", {2}, -1, 3, true},
               {"wheel up and secondary: back and on again, rebuilt", {2}, 1, 3, true},
               {"wheel up", {}, 1, 2, true},
               {"nothing", {}, 0, 2, false},
           });
  runTurns(6, kPages,
           {
               {"secondary on the last page", {2}, 0, 6, false},
               {"wheel down on the last page", {}, -1, 6, false},
               {"primary turns nothing", {0}, 0, 6, false},
           });
}

// A page without text has no picture of its text; it is announced once all the same.
TEST(Book, AnEmptyPageSoundsOnceAndCanBeTurned) {
  runTurns(0, {"p1", "missing", "p3"},
           {
               {"to the empty page", {2}, 0, 1, true},
               {"staying on it", {}, 0, 1, false},
               {"still there", {}, 0, 1, false},
               {"on from it", {2}, 0, 2, true},
           });
}

TEST(Book, TheMiddleButtonClosesItIntoTheModeItInterrupted) {
  struct Case {
    state::ViewMode view;
    state::OperMode before;
    bool turns;  // the mouse turns the view after closing
  };
  for (const Case& c : {Case{state::ViewPanorama, state::ModeFreelook, true},
                        Case{state::ViewFixed, state::ModeFixedlook, false}}) {
    SCOPED_TRACE(c.before);
    Driver d(folder().Path());
    test::TestLocation loc;
    loc.view = c.view;
    auto& control = d.St().Control;
    bool done = false;
    double yaw = 0;
    // The page picture's top-left corner, and what the screen showed just outside its left and
    // right edges before the book opened.
    const std::int64_t x = -(test::GameFolder::kPageWidth >> 1);
    const std::int64_t y = -(test::GameFolder::kPageHeight >> 1);
    const std::int64_t right = x + test::GameFolder::kPageWidth;
    std::uint32_t leftOfPage = 0, rightOfPage = 0;
    Script s;
    s.Pass();
    s.Pass().After([&] {
      leftOfPage = d.Pixel(x - 1, 10);
      rightOfPage = d.Pixel(right, 10);
      d.Ctx().LockOrient();
      control.Read(kPages);
      control.ReadDoneSem = state::DoneSem(done);
    });
    s.Pass().After([&] {
      EXPECT_TRUE(test::ColoursNear(d.Pixel(0, 60), test::GameFolder::kPageColour));
      // The page's text, dark grey, wrapped 32 pixels narrower than the page, 16 pixels from
      // its left edge and 4 from its top.
      EXPECT_EQ(test::TextMisses(d, font::FontBook, d.Ctx().LangGet("p1"), x + 16, y + 4, 0x101010,
                                 2, test::GameFolder::kPageWidth - 32),
                0);
      // The frame's grey outline just outside the page's edges.
      EXPECT_TRUE(
          test::ColoursNear(d.Pixel(x - 1, 10), test::Blended(leftOfPage, 0x404040, 224), 1));
      EXPECT_TRUE(
          test::ColoursNear(d.Pixel(right, 10), test::Blended(rightOfPage, 0x404040, 224), 1));
      d.Snapshot("book_page");
    });
    s.Pass().Click(1).After([&] {
      EXPECT_EQ(control.Mode, c.before);
      EXPECT_TRUE(done);
      yaw = d.Ctx().Orient().first;
    });
    s.Pass().Move(40, 0).After([&] {
      EXPECT_EQ(d.Ctx().Orient().first != yaw, c.turns);
      EXPECT_FALSE(test::ColoursNear(d.Pixel(0, 60), test::GameFolder::kPageColour));
    });
    test::PlayAndQuit(d, loc, s);
  }
}

}  // namespace
}  // namespace talvinor

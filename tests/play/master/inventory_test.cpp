#include "play/master/inventory.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <set>

#include "core/core.hpp"
#include "core/low/low.hpp"
#include "overlay_support.hpp"
#include "support/blend_probe.hpp"
#include "support/driver.hpp"
#include "support/test_location.hpp"

namespace talvinor {
namespace {

using test::Driver;
using test::Script;

const char* const kTexts = R"([["globe", "Globe"], ["rodent", "Rodent"], ["vase", "Vase"]])";

// The sounds of looks and combinations, each of its own length.
const char* const kSounds[] = {"dropmetal", "onecrick", "glass", "cutlery"};

const test::GameFolder& folder() {
  static const auto made = [] {
    auto f = test::SoundFolder(kTexts);
    std::size_t samples = 30000;
    for (const char* name : kSounds) {
      test::WriteTone(*f, std::string("sounds/") + name + ".ogg", samples += 2000);
    }
    return f;
  }();
  return *made;
}

// The lengths in bytes of the effects playing now (channel 0 is the voice's).
std::multiset<std::uint32_t> playingEffects() {
  std::multiset<std::uint32_t> lengths;
  for (int ch = 1; ch < Mix_AllocateChannels(-1); ++ch) {
    if (Mix_Playing(ch) != 0) lengths.insert(Mix_GetChunk(ch)->alen);
  }
  return lengths;
}

TEST(Inventory, GridGeometryFollowsTheScreen) {
  struct Case {
    int w, h;
    std::int64_t cols, rows, mx, my;
  };
  // The last: a screen the slots fill exactly, with no margin left over.
  for (const Case& c : {Case{1280, 720, 13, 7, 28, 36}, Case{1920, 1080, 20, 11, 12, 24},
                        Case{1224, 744, 13, 8, 0, 0}}) {
    SCOPED_TRACE(c.w);
    const auto f = test::SoundFolder(kTexts, c.w, c.h);
    Driver d(f->Path());
    test::TestLocation loc;
    Script s;
    s.Pass().After([&] {
      const auto* inv = loc.Find<master::Inventory>();
      ASSERT_NE(inv, nullptr);
      EXPECT_EQ(inv->Cols(), c.cols);
      EXPECT_EQ(inv->Rows(), c.rows);
      EXPECT_EQ(inv->MarginX(), c.mx);
      EXPECT_EQ(inv->MarginY(), c.my);
      EXPECT_EQ(inv->SlotPos(1, 2),
                (std::pair<std::int64_t, std::int64_t>{c.mx - c.w / 2 + 192, c.my - c.h / 2 + 96}));
    });
    test::PlayAndQuit(d, loc, s);
  }
}

// 320 x 200: 3 x 2 slots of 72 on a pitch of 96, the first at (-132, -84).
std::pair<std::int64_t, std::int64_t> slotCentre(int index) {
  return {-132 + 96 * (index % 3) + 36, -84 + 96 * (index / 3) + 36};
}

struct Fixture {
  Driver d{folder().Path()};
  test::TestLocation loc;
  Script s;
  state::Control& control = d.St().Control;
  std::vector<std::string>& items = d.St().Playstate.Items;

  Fixture() {
    loc.view = state::ViewFixed;
    s.Pass().After([this] { control.Mode = state::ModeInventory; });
  }
  // Points at a slot for the next pass (or at nothing for -1).
  void pointAt(int index) {
    const auto [x, y] =
        index < 0 ? std::pair<std::int64_t, std::int64_t>{0, 95} : slotCentre(index);
    d.Ctx().Input.SetMousePos(x, y);
  }
  // Takes the item of a slot into the hand in two passes (none for -1).
  void hold(int index) {
    if (index < 0) return;
    s.Pass().After([this, index] { pointAt(index); });
    s.Pass().Click(0);
  }
  void run() { test::PlayAndQuit(d, loc, s); }
};

TEST(Inventory, ScrollsByRowsOnlyWhileItemsLieBeyond) {
  Fixture f;
  f.items = {"a", "b", "c", "d", "e", "f", "g", "h"};  // three rows: one beyond the window
  struct Step {
    const char* name;
    std::vector<SDL_Scancode> keys;
    int wheel;
    std::int64_t start;
  };
  const std::vector<Step> steps = {
      {"up at the top", {SDL_SCANCODE_UP}, 0, 0},
      {"down", {SDL_SCANCODE_DOWN}, 0, 3},
      {"down with nothing beyond", {SDL_SCANCODE_DOWN}, 0, 3},
      {"wheel up", {}, 1, 0},
      {"wheel down", {}, -1, 3},
      {"up", {SDL_SCANCODE_UP}, 0, 0},
      {"down and up in one pass", {SDL_SCANCODE_DOWN, SDL_SCANCODE_UP}, 0, 0},
  };
  for (const Step& st : steps) {
    f.s.Pass();
    for (SDL_Scancode k : st.keys) f.s.Key(k);
    if (st.wheel != 0) f.s.Wheel(st.wheel);
    f.s.After([&f, &st] {
      SCOPED_TRACE(st.name);
      EXPECT_EQ(f.loc.Find<master::Inventory>()->Winstart(), st.start);
      EXPECT_EQ(f.control.Mode, state::ModeInventory);
    });
  }
  f.run();
}

// A full window, exactly rows x columns items, has nothing beyond it to scroll to.
TEST(Inventory, AFullWindowDoesNotScroll) {
  Fixture f;
  f.items = {"a", "b", "c", "d", "e", "f"};
  f.s.Pass().Key(SDL_SCANCODE_DOWN).After([&] {
    EXPECT_EQ(f.loc.Find<master::Inventory>()->Winstart(), 0);
  });
  f.s.Pass().Wheel(-1).After([&] { EXPECT_EQ(f.loc.Find<master::Inventory>()->Winstart(), 0); });
  f.run();
}

TEST(Inventory, TakesPutsBackAndHovers) {
  Fixture f;
  f.items = {"globe", "vase", "rodent"};
  // What the grid shows over the screen as it is without it (seen once the inventory is shut):
  // black of alpha 192 over all of it and again over an empty slot, and four rings round each
  // slot, greys 64, 48, 32 and 16 of alpha 224, doubled round the hovered one. Slot 0's left
  // edge is at x -132, slot 1's (hovered) at -36, both from y -84; slot 4 is empty.
  struct Look {
    const char* name;
    std::int64_t x, y;
    std::uint32_t over;  // a grey, or 0 for black
    int alpha;           // over the dimmed screen
  };
  const Look looks[] = {
      {"outside the grid", -150, 10, 0, 0},    {"an empty slot", -26, 22, 0, 192},
      {"ring 1", -133, -48, 0x404040, 224},    {"ring 2", -134, -48, 0x303030, 224},
      {"ring 3", -135, -48, 0x202020, 224},    {"ring 4", -136, -48, 0x101010, 224},
      {"lit ring 1", -37, -48, 0x808080, 224}, {"lit ring 2", -38, -48, 0x606060, 224},
      {"lit ring 3", -39, -48, 0x404040, 224}, {"lit ring 4", -40, -48, 0x202020, 224},
  };
  std::vector<std::uint32_t> shown;
  f.s.Pass().After([&] { f.pointAt(1); });
  f.s.Pass().After([&] {
    for (const Look& l : looks) shown.push_back(f.d.Pixel(l.x, l.y));
    const auto [x, y] = slotCentre(1);
    // The take cursor at the pointer and the slot's frame lit.
    EXPECT_TRUE(
        test::ColoursNear(f.d.Pixel(x, y), test::GameFolder::CursorColour(state::CursorTake)));
    EXPECT_GT(f.d.Pixel(x - 37, y) >> 16, 100u);
    EXPECT_LT(f.d.Pixel(x - 37 - 96, y) >> 16, 70u) << "the other frames stay plain";
    EXPECT_TRUE(test::ColoursNear(f.d.Pixel(x - 20, y - 20), test::GameFolder::ItemColour(6)));
  });
  f.s.Pass().Click(0).After([&] {
    EXPECT_EQ(f.control.Item, "vase");
    f.pointAt(-1);
  });
  f.s.Pass().After([&] { f.d.Snapshot("inventory_hand"); });
  f.s.Pass().Click(0).After([&] {
    EXPECT_EQ(f.control.Item, "");
    // Over no item with nothing in hand: the hand.
    EXPECT_TRUE(
        test::ColoursNear(f.d.Pixel(0, 95), test::GameFolder::CursorColour(state::CursorHand)));
  });
  f.s.Pass().Click(0).After([&] { EXPECT_EQ(f.control.Item, "") << "nothing to take"; });
  f.s.Pass().Key(SDL_SCANCODE_I);
  f.s.Pass().After([&] {
    for (std::size_t i = 0; i < std::size(looks); ++i) {
      SCOPED_TRACE(looks[i].name);
      const std::uint32_t dimmed = test::Blended(f.d.Pixel(looks[i].x, looks[i].y), 0, 192);
      EXPECT_TRUE(
          test::ColoursNear(shown[i], test::Blended(dimmed, looks[i].over, looks[i].alpha), 1));
    }
  });
  f.run();
}

TEST(Inventory, CombinesTheItemInHandWithTheOneUnderThePointer) {
  struct Case {
    const char* name;
    std::vector<std::string> items;
    int held, target;  // slots
    std::vector<std::string> after;
    std::string hand;
    std::vector<std::string> descripts;  // empty: one of the random failure texts
  };
  const Case cases[] = {
      {"with itself", {"globe", "rodent"}, 1, 1, {"globe", "rodent"}, "rodent", {"comb_fail_self"}},
      {"rodent on globe",
       {"globe", "vase", "rodent", "bluejug"},
       2,
       0,
       {"vase", "bluejug", "rodentinglobe"},
       "",
       {"globe_cmb_rodent1", "globe_cmb_rodent2"}},
      {"globe on rodent",
       {"globe", "vase", "rodent", "bluejug"},
       0,
       2,
       {"vase", "bluejug", "rodentinglobe"},
       "",
       {"globe_cmb_rodent1", "globe_cmb_rodent2"}},
      {"rodent on vase",
       {"vase", "rodent"},
       1,
       0,
       {"vase", "rodent"},
       "rodent",
       {"rodent_cmb_vase"}},
      {"bluejug on the rodent in the globe",
       {"rodentinglobe", "stonehead", "bluejug"},
       2,
       0,
       {"stonehead", "rodglbpaint"},
       "",
       {"rodentinglobe_cmb_bluejug_dscr1"}},
      {"no rule", {"globe", "vase"}, 0, 1, {"globe", "vase"}, "globe", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.items = c.items;
    f.hold(c.held);
    f.s.After([&] { f.pointAt(c.target); });
    f.s.Pass().Click(0).After([&] {
      EXPECT_EQ(f.items, c.after);
      EXPECT_EQ(f.control.Item, c.hand);
      EXPECT_EQ(f.control.Mode, state::ModeDescribe);
      EXPECT_EQ(f.control.PreDescriptMode, state::ModeInventory);
      if (c.descripts.empty()) {
        ASSERT_EQ(f.control.Descripts.size(), 1u);
        EXPECT_TRUE(f.control.Descripts[0] == "comb_fail1" ||
                    f.control.Descripts[0] == "comb_fail2" ||
                    f.control.Descripts[0] == "comb_fail3")
            << f.control.Descripts[0];
      } else {
        EXPECT_EQ(f.control.Descripts, c.descripts);
      }
    });
    f.run();
  }
}

// A combination without a rule says one of three texts, chosen at random; tried often enough,
// each of them.
TEST(Inventory, ACombinationWithoutARuleSaysEachOfItsThreeTextsInTurn) {
  Fixture f;
  low::SeedRand(21);  // the same choices on every run
  f.items = {"globe", "vase"};
  f.hold(0);
  f.s.After([&] { f.pointAt(1); });
  std::set<std::string> said;
  for (int attempt = 0; attempt < 30; ++attempt) {
    f.s.Pass().Click(0).After([&] {
      ASSERT_EQ(f.control.Descripts.size(), 1u);
      said.insert(f.control.Descripts.front());
    });
    f.s.Pass().Click(1);  // dismissed; the inventory is back on the next pass
    f.s.Pass();
  }
  f.run();
  EXPECT_EQ(said, (std::set<std::string>{"comb_fail1", "comb_fail2", "comb_fail3"}));
}

// Both buttons in one pass over an item ask twice: the look's texts give way to the click's, and
// once those are dismissed the mode from before the look comes back with its own way out.
TEST(Inventory, LookAndClickInOnePassComeBackToTheModeBeforeTheLook) {
  struct Case {
    const char* name;
    std::vector<std::string> items;
    int held, target;                    // slots; held -1: nothing in hand
    bool close;                          // I in the same pass
    std::vector<std::string> descripts;  // empty: one of the random failure texts
    state::OperMode back;
  };
  const Case cases[] = {
      {"combination",
       {"globe", "rodent"},
       1,
       0,
       false,
       {"globe_cmb_rodent1", "globe_cmb_rodent2"},
       state::ModeInventory},
      {"failure text", {"globe", "vase"}, 0, 1, false, {}, state::ModeInventory},
      {"the same item", {"globe", "rodent"}, 1, 1, false, {"comb_fail_self"}, state::ModeInventory},
      {"take",
       {"globe", "rodent"},
       -1,
       1,
       false,
       {"rodent_dscr1", "rodent_dscr2"},
       state::ModeInventory},
      {"closed by I first",
       {"globe", "rodent"},
       1,
       0,
       true,
       {"globe_cmb_rodent1", "globe_cmb_rodent2"},
       state::ModeFixedlook},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.items = c.items;
    f.hold(c.held);
    f.s.Pass().After([&] { f.pointAt(c.target); });
    f.s.Pass();
    if (c.close) f.s.Key(SDL_SCANCODE_I);
    f.s.Click(2).Click(0).After([&] {
      EXPECT_EQ(f.control.Mode, state::ModeDescribe);
      EXPECT_EQ(f.control.PreDescriptMode, c.back);
      if (c.descripts.empty()) {
        ASSERT_EQ(f.control.Descripts.size(), 1u);
        EXPECT_EQ(f.control.Descripts[0].rfind("comb_fail", 0), 0u) << f.control.Descripts[0];
      } else {
        EXPECT_EQ(f.control.Descripts, c.descripts);
      }
    });
    f.s.Pass().Click(1);  // every text dismissed at once
    f.s.Pass().After([&] { EXPECT_EQ(f.control.Mode, c.back); });
    // I leaves the inventory, or opens it from fixed look.
    f.s.Pass().Key(SDL_SCANCODE_I).After([&] {
      EXPECT_EQ(f.control.Mode,
                c.back == state::ModeInventory ? state::ModeFixedlook : state::ModeInventory);
    });
    f.run();
  }
}

TEST(Inventory, LooksAndCombinationsQueueTheirTextsAndPlayTheirSounds) {
  struct Case {
    const char* name;
    std::vector<std::string> items;
    int held, target;  // slots; held -1: nothing in hand
    int button;
    std::vector<std::string> descripts;
    std::string sound;  // "": none
  };
  const Case cases[] = {
      {"look at the blue jug", {"bluejug"}, -1, 0, 2, {"bluejug_dscr1"}, ""},
      {"look at the globe", {"globe"}, -1, 0, 2, {"globe_dscr1"}, "dropmetal"},
      {"look at the rodent", {"rodent"}, -1, 0, 2, {"rodent_dscr1", "rodent_dscr2"}, "onecrick"},
      {"look at the rodent in the globe", {"rodentinglobe"}, -1, 0, 2, {"rodentinglobe_dscr1"}, ""},
      {"look at the painted globe", {"rodglbpaint"}, -1, 0, 2, {"rodglbpaint_dscr1"}, ""},
      {"look at the stone head", {"stonehead"}, -1, 0, 2, {"stonehead_dscr1"}, ""},
      {"look at the vase", {"vase"}, -1, 0, 2, {"vase_dscr1"}, ""},
      {"rodent on the globe",
       {"globe", "rodent"},
       1,
       0,
       0,
       {"globe_cmb_rodent1", "globe_cmb_rodent2"},
       "glass"},
      {"blue jug on the rodent in the globe",
       {"rodentinglobe", "bluejug"},
       1,
       0,
       0,
       {"rodentinglobe_cmb_bluejug_dscr1"},
       "cutlery"},
      {"rodent on the vase", {"vase", "rodent"}, 1, 0, 0, {"rodent_cmb_vase"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.items = c.items;
    f.hold(c.held);
    f.s.Pass().After([&] {
      f.pointAt(c.target);
      Mix_HaltChannel(-1);
    });
    f.s.Pass().Click(c.button).After([&] {
      EXPECT_EQ(f.control.Descripts, c.descripts);
      std::multiset<std::uint32_t> expected;
      if (!c.sound.empty()) {
        Mix_Chunk* same = Mix_LoadWAV(("sounds/" + c.sound + ".ogg").c_str());
        ASSERT_NE(same, nullptr);
        expected.insert(same->alen);
        Mix_FreeChunk(same);
      }
      EXPECT_EQ(playingEffects(), expected);
    });
    f.run();
  }
}

TEST(Inventory, ClosesOnIOrTheEdgeAfterStillHandlingThePassInput) {
  {
    Fixture f;
    f.items = {"globe"};
    f.s.Pass().After([&] { f.pointAt(0); });
    f.s.Pass().Key(SDL_SCANCODE_I).Click(0).After([&] {
      EXPECT_EQ(f.control.Mode, state::ModeFixedlook);
      EXPECT_EQ(f.control.Item, "globe") << "taken in the pass that closed it, and kept";
    });
    f.run();
  }
  {
    Fixture f;
    f.items = {"globe"};
    f.s.Pass().After([&] { f.d.Ctx().Input.SetMousePos(159, 0); });
    f.s.Pass().After([&] { EXPECT_EQ(f.control.Mode, state::ModeFixedlook); });
    f.run();
  }
}

}  // namespace
}  // namespace talvinor

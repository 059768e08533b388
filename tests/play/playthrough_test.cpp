// The whole story played through the location loop as a player would: from a new game at the
// sponge to the credits, with every step taken by mouse and keys over the real content. Each
// helper plays one milestone and checks the story flags and the inventory it leaves.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/core.hpp"
#include "play/locs/panorama_aim.hpp"
#include "play/locs/wimpfen/wimpfen_folder.hpp"
#include "play/master/inventory.hpp"
#include "play/play.hpp"
#include "play/state/state.hpp"
#include "support/driver.hpp"

namespace talvinor {
namespace {

using test::Driver;
using test::kFrame;
using test::Script;
using Ids = std::vector<std::string>;

// Generous bounds for passes that wait on a fade, a turn or a change of location.
constexpr int kWait = 400;

// A player at the keyboard and mouse: builds the script and remembers where the pointer is,
// since the mouse only moves it by steps.
class Player {
 public:
  explicit Player(Driver& d) : d_(d), c_(d.St().Control), ps_(d.St().Playstate) {}

  Script& script() { return s_; }
  const state::Control& control() const { return c_; }
  const state::Playstate& progress() const { return ps_; }

  // Waits, frame by frame, until the condition holds.
  void waitFor(std::function<bool()> until, int limit = kWait) {
    s_.PassUntil(std::move(until), limit).Advance(kFrame);
  }
  void waitForMode(state::OperMode mode) {
    waitFor([this, mode] { return c_.Mode == mode; });
  }
  // Waits for the place to start, then past its cross-fade from the last picture.
  void waitForLocation(const std::string& loc) {
    waitFor([this, loc] { return ps_.Loc == loc; });
    s_.Pass().Advance(600);
    waitFor([this] { return c_.Mode != state::ModePassive; });
    pointer_ = {0, 0};  // each place starts with the pointer at the centre
  }

  // Reads the descriptions on screen, each dismissed with the secondary button.
  void readDescriptions(const Ids& expected) {
    waitFor([this] { return c_.Mode == state::ModeDescribe; }, 5);
    s_.Pass().After([this, expected] {
      EXPECT_EQ(c_.Mode, state::ModeDescribe);
      EXPECT_EQ(c_.Descripts, expected);
    });
    for (std::size_t i = 0; i < expected.size(); ++i) s_.Pass().Click(2);
    s_.Pass();
  }

  // Listens to `count` speeches, each built in a pass and dismissed in the next.
  void listen(int count) {
    for (int i = 0; i < count; ++i) {
      s_.Pass();
      s_.Pass().Click(2);
    }
  }

  // Chooses the reply at `index` of the list shown next.
  void reply(int index) {
    s_.Pass();
    s_.Pass();
    for (int i = 0; i < index; ++i) s_.Pass().Wheel(-1);
    s_.Pass().Click(0);
  }

  // Enters fixed look (which centres the pointer) facing the zone of a panorama.
  void aimAt(const std::string& zone) {
    if (fixed_) {
      s_.Pass().After([this, zone] { test::AimAt(d_.Ctx(), zone); });
    } else {
      s_.Pass().Key(SDL_SCANCODE_TAB).After([this, zone] { test::AimAt(d_.Ctx(), zone); });
      pointer_ = {0, 0};
      fixed_ = true;
    }
    s_.Pass().Advance(kFrame).After([this] { EXPECT_EQ(c_.Mode, state::ModeFixedlook); });
  }
  // A new place is entered in free look.
  void entered() { fixed_ = false; }

  void click() { s_.Pass().Click(0); }

  void moveTo(std::int64_t x, std::int64_t y) {
    s_.Pass().Move(static_cast<int>(x - pointer_.first), static_cast<int>(y - pointer_.second));
    pointer_ = {x, y};
  }

  void openInventory() {
    s_.Pass().Key(SDL_SCANCODE_I);
    s_.Pass().After([this] { EXPECT_EQ(c_.Mode, state::ModeInventory); });
  }
  // Closes it and brings the pointer back to the centre, where the view was aimed.
  void closeInventory() {
    s_.Pass().Key(SDL_SCANCODE_I);
    moveTo(0, 0);
    s_.Pass().After([this] { EXPECT_EQ(c_.Mode, state::ModeFixedlook); });
  }
  // Clicks the inventory slot at `index`, laid out as the inventory lays its grid out.
  void clickSlot(std::int64_t index) {
    const std::int64_t w = d_.Ctx().VideoW(), h = d_.Ctx().VideoH();
    const std::int64_t pitch = master::Inventory::kPitch;
    const std::int64_t cols = (w + 24) / pitch, rows = (h + 24) / pitch;
    const std::int64_t left = (w + 24 - pitch * cols) / 2 - w / 2;
    const std::int64_t top = (h + 24 - pitch * rows) / 2 - h / 2;
    const std::int64_t half = master::Inventory::kSlot / 2;
    moveTo(left + pitch * (index % cols) + half, top + pitch * (index / cols) + half);
    click();
  }
  // Takes the item at `index` of the inventory into the hand.
  void takeInHand(std::int64_t index, const std::string& item) {
    openInventory();
    clickSlot(index);
    s_.Pass().After([this, item] { EXPECT_EQ(c_.Item, item); });
    closeInventory();
  }

  // Leaves a flat picture over its left edge.
  void leaveOverTheEdge() {
    moveTo(-d_.Ctx().VideoW() / 2, pointer_.second);
    click();
  }

  void check(std::function<void()> f) { s_.Pass().After(std::move(f)); }

 private:
  Driver& d_;
  const state::Control& c_;
  const state::Playstate& ps_;
  Script s_;
  std::pair<std::int64_t, std::int64_t> pointer_{0, 0};
  bool fixed_ = false;
};

// The new game's opening: the view turns down from the sky as it fades in, then the sponge is
// described.
void opening(Player& p) {
  p.waitForMode(state::ModeDescribe);
  p.readDescriptions({"visit_dscr1", "visit_dscr2", "visit_dscr3"});
  p.check([&p] {
    EXPECT_TRUE(p.progress().Begun);
    EXPECT_EQ(p.control().Mode, state::ModeFreelook);
    EXPECT_EQ(p.progress().Items, (Ids{"globe", "vase", "rodent"}));
  });
}

// The vase dropped in the well comes out as the stone head.
void well(Player& p) {
  p.aimAt("sponge/colorwell");
  p.takeInHand(1, "vase");
  p.aimAt("sponge/colorwell");
  p.click();
  p.readDescriptions({"colorwell_use_vase1", "colorwell_use_vase2"});
  p.check([&p] {
    EXPECT_TRUE(p.progress().WellUsed);
    EXPECT_EQ(p.progress().Items, (Ids{"globe", "rodent", "stonehead"}));
  });
}

// Through the tunnel into the cave, where Flora greets the player and gives the task.
void floraTask(Player& p) {
  p.aimAt("sponge/exit_cave");
  p.click();
  p.waitForLocation("cave");
  p.entered();
  p.readDescriptions({"visit_dscr1", "visit_dscr2"});
  p.aimAt("cave/rembr_flora");
  p.click();
  p.check([&p] {
    EXPECT_EQ(p.control().Mode, state::ModeTalk);
    EXPECT_EQ(p.control().Speeches, (Ids{"speak_flora_greet1", "speak_flora_greet2"}));
  });
  p.listen(2);
  p.reply(3);  // the task
  p.listen(3);
  p.waitForMode(state::ModeFixedlook);  // after the turn away from Flora
  p.check([&p] {
    EXPECT_TRUE(p.progress().CaveVisited);
    EXPECT_TRUE(p.progress().FloraTalked);
    EXPECT_TRUE(p.progress().FloraGaveTask);
  });
}

// Flora takes the stone head and gives the blue jug.
void exchange(Player& p) {
  p.takeInHand(2, "stonehead");
  p.aimAt("cave/rembr_flora");
  p.click();
  p.check([&p] {
    EXPECT_EQ(p.control().Speeches, (Ids{"speak_flora_tookhead1", "speak_flora_tookhead2"}));
  });
  p.listen(2);
  p.waitForMode(state::ModeDescribe);
  p.readDescriptions({"flora_gave_gift"});
  p.waitForMode(state::ModeFixedlook);
  p.check([&p] {
    EXPECT_TRUE(p.progress().FloraGaveGift);
    EXPECT_EQ(p.progress().Items, (Ids{"globe", "rodent", "bluejug"}));
  });
}

// In the inventory: the rodent into the globe, then the globe painted with the blue jug.
void combinations(Player& p) {
  p.openInventory();
  p.clickSlot(1);  // the rodent
  p.clickSlot(0);  // onto the globe
  p.readDescriptions({"globe_cmb_rodent1", "globe_cmb_rodent2"});
  p.check([&p] {
    EXPECT_EQ(p.control().Mode, state::ModeInventory);
    EXPECT_EQ(p.progress().Items, (Ids{"bluejug", "rodentinglobe"}));
  });
  p.clickSlot(0);  // the blue jug
  p.clickSlot(1);  // onto the rodent in the globe
  p.readDescriptions({"rodentinglobe_cmb_bluejug_dscr1"});
  p.check([&p] {
    EXPECT_EQ(p.progress().Items, Ids{"rodglbpaint"});
    EXPECT_EQ(p.control().Item, "");
  });
  p.closeInventory();
}

// Up to the sponge and over to the square, where the troop takes the painted globe.
void troop(Player& p, Driver& d) {
  p.aimAt("cave/exit_sponge");
  p.click();
  p.waitForLocation("sponge");
  p.entered();
  p.aimAt("sponge/exit_wimpfen");
  p.click();
  p.waitForLocation("wimpfen");
  p.readDescriptions({"visit_dscr1", "visit_dscr2", "visit_dscr3"});
  p.takeInHand(0, "rodglbpaint");
  auto zone = d.Ctx().LoadZone("wimpfen/troop");
  ASSERT_TRUE(zone && !(*zone)->rects.empty());
  const world::rect& r = (*zone)->rects.front();
  p.moveTo(r.x + r.w / 2, r.y + r.h / 2);
  p.click();
  p.check([&p] {
    EXPECT_EQ(p.control().Mode, state::ModeTalk);
    EXPECT_EQ(p.control().Speeches,
              (Ids{"speak_troop_gavedraw1", "speak_troop_gavedraw2", "speak_troop_gavedraw3"}));
  });
  p.listen(3);
  p.waitForMode(state::ModeFixedlook);
  p.check([&p] {
    EXPECT_TRUE(p.progress().WimpfenVisited);
    EXPECT_TRUE(p.progress().TroopTakenDraw);
    EXPECT_EQ(p.progress().Items, Ids{});
  });
}

// Back through the sponge to the cave, whose void now leads to the tower room.
void throughTheVoid(Player& p) {
  p.leaveOverTheEdge();
  p.waitForLocation("sponge");
  p.entered();
  p.aimAt("sponge/exit_cave");
  p.click();
  p.waitForLocation("cave");
  p.entered();
  p.aimAt("cave/exit_void");
  p.click();
  p.waitForLocation("toweroom");
  p.entered();
  p.check([&p] { EXPECT_EQ(p.progress().PrevLoc, "cave"); });
}

// The room fades in; its door opens onto the roof.
void towerRoom(Player& p) {
  p.waitForMode(state::ModeDescribe);
  p.readDescriptions({"visit_dscr1"});
  p.aimAt("toweroom/door");
  p.click();
  p.waitFor([&p] { return p.progress().DoorOpened && p.control().Mode == state::ModeFixedlook; });
  p.click();
  p.waitForLocation("toweroof");
  p.entered();
  p.check([&p] { EXPECT_TRUE(p.progress().RoomVisited); });
}

// On the roof the way down ends the story: a turn to the sky, a fade to black, the credits.
void ending(Player& p) {
  p.readDescriptions({"visit_dscr1"});
  p.aimAt("toweroof/exit_room");
  p.click();
  p.waitFor([&p] { return p.progress().Loc == "CREDITS"; });
  p.check([&p] {
    EXPECT_EQ(p.progress().Loc, "CREDITS");
    EXPECT_TRUE(p.progress().RoofVisited);
    EXPECT_EQ(p.progress().PrevLoc, "toweroof");
  });
  p.script().Pass().Key(SDL_SCANCODE_F10);
}

TEST(Playthrough, ANewGamePlaysThroughTheWholeStoryToTheCredits) {
  const test::WimpfenFolder folder;  // the real data, with every sound the square plays
  Driver d(folder.Path());
  // As the menu's new game leaves it for the location loop.
  state::Playstate& ps = d.St().Playstate;
  ps = state::Playstate{};
  ps.Begin();
  ps.PrevLoc = "META";
  ps.Loc = ps.NextLoc;
  ps.NextLoc.clear();

  Player p(d);
  opening(p);
  well(p);
  floraTask(p);
  exchange(p);
  combinations(p);
  troop(p, d);
  throughTheVoid(p);
  towerRoom(p);
  ending(p);

  const Error err = d.RunLoop(p.script(), play::Locations());
  ASSERT_FALSE(err) << err.Message();
  EXPECT_FALSE(d.RanOut()) << "the story stopped before the credits, at " << ps.Loc;
  EXPECT_TRUE(ps.Terminate);
  EXPECT_EQ(ps.PrevLoc, "CREDITS") << "the credits ran last";
  EXPECT_TRUE(ps.TroopTakenDraw && ps.DoorOpened && ps.FloraGaveGift && ps.WellUsed);
}

}  // namespace
}  // namespace talvinor

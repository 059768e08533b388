/*
 * Checks how a Playstate record is reset and how its inventory changes. Init puts the record at
 * the intro location with both location names empty, no items and every listed flag false. Begin
 * starts a new game: it names "sponge" as the next location and replaces whatever items are held
 * with three fixed ones. AddItem appends even duplicates. RemItem is checked over a table of named
 * cases.
 */
#include "play/state/playstate.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace talvinor::state {
namespace {

using Items = std::vector<std::string>;

// Every story flag and the opening flag, so that fresh records can be checked as a whole.
std::vector<bool> Flags(const Playstate& ps) {
  // The tests compare this list with std::vector<bool>(12, false), so adding a flag here means
  // changing that count in both tests.
  return {ps.Begun,         ps.CaveVisited,    ps.FloraTalked,    ps.FloraGaveTask,
          ps.FloraGaveGift, ps.WimpfenVisited, ps.TroopTakenDraw, ps.RoomVisited,
          ps.DoorOpened,    ps.RoofVisited,    ps.WellUsed,       ps.Terminate};
}

TEST(Playstate, InitStartsAtTheIntroWithNothingElse) {
  Playstate ps;
  ps.Init();
  EXPECT_EQ(ps.Loc, "INTRO");
  EXPECT_EQ(ps.PrevLoc, "");
  EXPECT_EQ(ps.NextLoc, "");
  EXPECT_TRUE(ps.Items.empty());
  EXPECT_EQ(Flags(ps), std::vector<bool>(12, false));
}

TEST(Playstate, BeginIsANewGame) {
  Playstate ps;
  ps.Begin();
  EXPECT_EQ(ps.NextLoc, "sponge");
  EXPECT_EQ(ps.Items, (Items{"globe", "vase", "rodent"}));
  EXPECT_EQ(ps.PrevLoc, "");
  // On a fresh record Begin leaves Loc and PrevLoc empty; only NextLoc says where play goes.
  EXPECT_EQ(ps.Loc, "");
  EXPECT_EQ(Flags(ps), std::vector<bool>(12, false));
}

TEST(Playstate, BeginReplacesTheInventoryWhole) {
  Playstate ps;
  ps.Items = {"stonehead", "globe"};
  ps.Begin();
  EXPECT_EQ(ps.Items, (Items{"globe", "vase", "rodent"}));
}

TEST(Playstate, AddItemAppendsDuplicatesToo) {
  Playstate ps;
  ps.AddItem("vase");
  ps.AddItem("globe");
  ps.AddItem("vase");
  EXPECT_EQ(ps.Items, (Items{"vase", "globe", "vase"}));
}

struct RemItemCase {
  const char* name;
  Items before;
  std::string removed;
  Items after;
};

// gtest finds this PrintTo through argument-dependent lookup, so a failing case is reported by its
// name instead of as raw bytes.
void PrintTo(const RemItemCase& c, std::ostream* os) { *os << c.name; }

class RemItemTest : public testing::TestWithParam<RemItemCase> {};

TEST_P(RemItemTest, RemovesOnlyTheFirstEqualItemKeepingTheOrder) {
  const RemItemCase& c = GetParam();
  Playstate ps;
  ps.Items = c.before;
  // RemItem matches by exact string equality: "Globe" does not remove "globe", and "globe" does
  // not remove "globeglass".
  ps.RemItem(c.removed);
  EXPECT_EQ(ps.Items, c.after);
}

// The name generator turns each case's name into the test's suffix, so every name must be unique
// and made only of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemItemTest,
    testing::Values(
        RemItemCase{"FirstOfTwoEqual", {"globe", "vase", "globe"}, "globe", {"vase", "globe"}},
        RemItemCase{
            "Middle", {"globe", "vase", "rodent", "key"}, "vase", {"globe", "rodent", "key"}},
        RemItemCase{"Last", {"globe", "vase"}, "vase", {"globe"}},
        RemItemCase{"Absent", {"globe", "vase"}, "rodent", {"globe", "vase"}},
        RemItemCase{"EmptyList", {}, "globe", {}},
        RemItemCase{"LetterCaseCounts", {"globe"}, "Globe", {"globe"}},
        RemItemCase{"PrefixIsNotEqual", {"globeglass", "globe"}, "globe", {"globeglass"}},
        RemItemCase{"EmptyName", {"globe", "", "vase"}, "", {"globe", "vase"}}),
    [](const testing::TestParamInfo<RemItemCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace talvinor::state

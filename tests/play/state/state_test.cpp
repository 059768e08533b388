/*
 * Checks States::Exit and the Local holder of a location's own record. Exit sets the control exit
 * flag and stores the name of the next location. Local hands a record back through As only as the
 * type it was made with. Make gives a freshly value-initialised record, and Reset empties the
 * holder. A done flag bound with DoneSem still reaches the record after the whole States object
 * has been moved.
 */
#include "play/state/state.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace talvinor::state {
namespace {

// Two locations' records, as locations declare them.
struct CaveRecord {
  bool taskTakenRotDone;
  bool giftTaken;
  bool giftTakenRotDone;
};
// RoofRecord has the same layout as CaveRecord, three bools, so the tests show that As tells
// records apart by type and not by shape.
struct RoofRecord {
  bool skyRotDone;
  bool fadeoutDone;
  bool faded;
};

TEST(States, ExitEndsTheLocationAndNamesTheNext) {
  States st;
  st.Exit("cave");
  EXPECT_TRUE(st.Control.Exit);
  EXPECT_EQ(st.Playstate.NextLoc, "cave");
}

TEST(Local, EmptyHolderGivesNoRecord) {
  Local local;
  EXPECT_TRUE(local.Empty());
  EXPECT_EQ(local.As<CaveRecord>(), nullptr);
}

TEST(Local, GivesTheRecordBackOnlyAsItsOwnType) {
  Local local;
  CaveRecord& made = local.Make<CaveRecord>();
  EXPECT_FALSE(local.Empty());
  EXPECT_EQ(local.As<CaveRecord>(), &made);
  EXPECT_EQ(std::as_const(local).As<CaveRecord>(), &made);
  // Even a type that fits inside the record, here bool, gives null.
  EXPECT_EQ(local.As<RoofRecord>(), nullptr);
  EXPECT_EQ(local.As<bool>(), nullptr);
}

TEST(Local, MakeGivesANewRecordWithEveryFlagFalse) {
  Local local;
  CaveRecord& first = local.Make<CaveRecord>();
  // Every flag is set to true first, so the all-false second record shows that Make
  // value-initialises a new record and does not reuse the old one.
  first = {true, true, true};
  const CaveRecord& second = local.Make<CaveRecord>();
  EXPECT_FALSE(second.taskTakenRotDone);
  EXPECT_FALSE(second.giftTaken);
  EXPECT_FALSE(second.giftTakenRotDone);
}

TEST(Local, NextLocationsRecordReplacesThePreviousOne) {
  Local local;
  local.Make<CaveRecord>();
  local.Reset();
  EXPECT_TRUE(local.Empty());
  EXPECT_EQ(local.As<CaveRecord>(), nullptr);

  local.Make<RoofRecord>();
  EXPECT_NE(local.As<RoofRecord>(), nullptr);
  EXPECT_EQ(local.As<CaveRecord>(), nullptr);
}

// A request's flag keeps pointing into the record even when the holder itself moves.
TEST(Local, DoneFlagReachesTheRecordAfterTheHolderMoved) {
  States st;
  RoofRecord& roof = st.Local.Make<RoofRecord>();
  // The DoneSem holds a reference to a field inside the record, not to anything stored in the
  // States object itself.
  st.Control.Fade(DoneSem(roof.fadeoutDone), 1000, true, false);

  States moved = std::move(st);
  // The raised flag is seen through the moved holder, so the record keeps its address when States
  // moves. The other two flags staying false shows that Raise writes only the bound field.
  moved.Control.FadeDoneSem.Raise();

  const RoofRecord* held = moved.Local.As<RoofRecord>();
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(held->fadeoutDone);
  EXPECT_FALSE(held->skyRotDone);
  EXPECT_FALSE(held->faded);
}

}  // namespace
}  // namespace talvinor::state

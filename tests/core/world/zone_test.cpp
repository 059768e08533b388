/*
 * Tests the rectangle list of a zone: scanZone turns text into rects, Zone::Has checks whether a
 * point falls in any of them, and LoadZone reads "zones/<name>" from the working folder and
 * records the zone in the world. scanZone never fails; it keeps the records of four signed
 * integers read before the first record it cannot complete and drops the rest. Has treats each
 * rect as half-open, with no wrap and no overflow on huge values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/world/scan.hpp"
#include "core/world/world.hpp"
#include "support/temp_dir.hpp"

namespace talvinor::world {
namespace {

using Rects = std::vector<std::vector<std::int64_t>>;

// Flattens rects to rows of x, y, w, h so that EXPECT_EQ can compare and print whole lists.
Rects asRows(const std::vector<rect>& rects) {
  Rects rows;
  for (const rect& r : rects) rows.push_back({r.x, r.y, r.w, r.h});
  return rows;
}

struct ScanCase {
  const char* name;
  std::string text;
  Rects expected;
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class ZoneScan : public testing::TestWithParam<ScanCase> {};

// scanZone returns its rectangles directly, so each case compares the whole list, an empty one
// included.
TEST_P(ZoneScan, YieldsTheRectanglesBeforeTheFirstBadRecord) {
  EXPECT_EQ(asRows(scanZone(GetParam().text)), GetParam().expected);
}

// Records may share a line or follow a single line feed after the fourth number, but a blank or
// tab before that line feed, an empty line, a carriage return or a record split over lines ends
// the list; a word straight after the fourth number ("8x") still keeps that record, and a value
// past the 64-bit range ends the list.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoneScan,
    testing::Values(
        ScanCase{"OneRectanglePerLine", "1 2 3 4\n5 6 7 8\n", {{1, 2, 3, 4}, {5, 6, 7, 8}}},
        ScanCase{"LastLineWithoutLineFeed", "1 2 3 4\n5 6 7 8", {{1, 2, 3, 4}, {5, 6, 7, 8}}},
        ScanCase{"CarriageReturnLineEnds", "1 2 3 4\r\n5 6 7 8\r\n", {{1, 2, 3, 4}}},
        ScanCase{"TrailingBlankAfterFirstLine", "1 2 3 4 \n5 6 7 8\n", {{1, 2, 3, 4}}},
        ScanCase{"TrailingTabAfterFirstLine", "1 2 3 4\t\n5 6 7 8\n", {{1, 2, 3, 4}}},
        ScanCase{"EmptyLineEndsTheList", "1 2 3 4\n\n5 6 7 8\n", {{1, 2, 3, 4}}},
        ScanCase{"TwoRecordsOnOneLine", "1 2 3 4 5 6 7 8\n", {{1, 2, 3, 4}, {5, 6, 7, 8}}},
        ScanCase{
            "TwoBlanksBetweenRecordsOnOneLine", "1 2 3 4  5 6 7 8\n", {{1, 2, 3, 4}, {5, 6, 7, 8}}},
        ScanCase{"RecordSplitOverTwoLines", "1 2 3\n4\n", {}}, ScanCase{"EmptyFile", "", {}},
        ScanCase{"FirstCharacterIsLineFeed", "\n1 2 3 4\n", {}},
        ScanCase{"BlanksAndTabsBeforeAndBetween",
                 "  1\t 2  3\t4\n\t5 6 7 8\n",
                 {{1, 2, 3, 4}, {5, 6, 7, 8}}},
        ScanCase{"Signs", "-1 +2 -3 -4\n", {{-1, 2, -3, -4}}},
        ScanCase{"SignWithoutDigits", "1 2 3 4\n- 2 3 4\n", {{1, 2, 3, 4}}},
        ScanCase{"WordInsteadOfNumber", "1 2 3 4\n5 x 7 8\n", {{1, 2, 3, 4}}},
        ScanCase{"NumberRunIntoAWord", "1 2 3 4\n5 6 7 8x\n", {{1, 2, 3, 4}, {5, 6, 7, 8}}},
        ScanCase{"NoBlankBeforeASign", "1 2-3 4\n", {}},
        ScanCase{"SignedRangeLimits",
                 "-9223372036854775808 9223372036854775807 0 0\n",
                 {{INT64_MIN, INT64_MAX, 0, 0}}},
        ScanCase{"NumberOutOfRange", "1 2 3 4\n9223372036854775808 2 3 4\n", {{1, 2, 3, 4}}},
        ScanCase{"NegativeOutOfRange", "-9223372036854775809 2 3 4\n", {}}),
    [](const testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

struct HasCase {
  std::int64_t X;
  std::int64_t Y;
  bool expected;
};

// rect{10, 20, 5, 5} covers x 10 to 14 and y 20 to 24, so 15 and 25 fall outside.
TEST(ZoneHas, RectanglesAreHalfOpen) {
  const Zone zone{{rect{10, 20, 5, 5}}};
  for (const HasCase& c : std::vector<HasCase>{{10, 20, true},
                                               {14, 24, true},
                                               {15, 20, false},
                                               {10, 25, false},
                                               {9, 22, false},
                                               {12, 19, false}}) {
    EXPECT_EQ(zone.Has(c.X, c.Y), c.expected) << c.X << "," << c.Y;
  }
}

// A zero or negative width or height covers nothing; the grid sweeps around all four rects to show
// no point inside.
TEST(ZoneHas, EmptyOrNegativeSizesCoverNothing) {
  const Zone zone{
      {rect{10, 20, 0, 5}, rect{10, 20, 5, 0}, rect{10, 20, -5, 5}, rect{10, 20, 5, -5}}};
  for (std::int64_t X = 0; X < 30; ++X) {
    for (std::int64_t Y = 10; Y < 30; ++Y) EXPECT_FALSE(zone.Has(X, Y)) << X << "," << Y;
  }
}

// The rect runs from 4090 to 4109, and x 0 is not inside, so Has compares plain coordinates with
// no wrap at the panorama width.
TEST(ZoneHas, NoWrapAtThePanoramaSeam) {
  const Zone zone{{rect{4090, 0, 20, 10}}};
  EXPECT_TRUE(zone.Has(4095, 5));
  EXPECT_TRUE(zone.Has(4109, 5));
  EXPECT_FALSE(zone.Has(0, 5));
  EXPECT_FALSE(zone.Has(-1, 5));
}

TEST(ZoneHas, AnyRectangleOfTheZoneCounts) {
  const Zone zone{{rect{0, 0, 2, 2}, rect{100, 100, 1, 1}}};
  EXPECT_TRUE(zone.Has(1, 1));
  EXPECT_TRUE(zone.Has(100, 100));
  EXPECT_FALSE(zone.Has(50, 50));
  EXPECT_FALSE(Zone{}.Has(0, 0));
}

// x + w here exceeds INT64_MAX, yet INT64_MAX still counts and INT64_MAX - 2, left of x, does not;
// y spans INT64_MIN to -2 because INT64_MIN + INT64_MAX = -1 is excluded, so -5 counts and 0 does
// not.
TEST(ZoneHas, HugeRectanglesFromAFileDoNotOverflow) {
  const Zone zone{{rect{INT64_MAX - 1, INT64_MIN, 10, INT64_MAX}}};
  EXPECT_TRUE(zone.Has(INT64_MAX, -5));
  EXPECT_FALSE(zone.Has(INT64_MAX - 2, -5));
  EXPECT_FALSE(zone.Has(INT64_MAX, 0));
}

// The temporary folder becomes the working folder, so the relative "zones/..." paths of LoadZone
// resolve inside it.
class LoadZoneTest : public testing::Test {
 protected:
  test::TempDir dir;
  test::ScopedChdir cd{dir.Path()};
  Context world = Init();
};

TEST_F(LoadZoneTest, ReadsZonesFolderAndRecordsTheZone) {
  dir.Write("zones/cave/rembr_flora", "1 2 3 4\n5 6 7 8\n");
  const auto zone = world.LoadZone("cave/rembr_flora");
  ASSERT_TRUE(zone) << zone.error().Message();
  EXPECT_EQ(asRows((*zone)->rects), (Rects{{1, 2, 3, 4}, {5, 6, 7, 8}}));
  ASSERT_EQ(world.zones.size(), 1u);
  EXPECT_EQ(world.zones[0], *zone);
}

// An empty file is read as a zone with no rectangles; it is still recorded and contains no point.
TEST_F(LoadZoneTest, EmptyFileIsAnEmptyZoneAndNoError) {
  dir.Write("zones/empty", "");
  const auto zone = world.LoadZone("empty");
  ASSERT_TRUE(zone) << zone.error().Message();
  EXPECT_TRUE((*zone)->rects.empty());
  EXPECT_FALSE((*zone)->Has(0, 0));
  EXPECT_EQ(world.zones.size(), 1u);
}

// The error text must name the path and the file system's own cause, and the failed zone must not
// be recorded.
TEST_F(LoadZoneTest, MissingFileIsTheFileSystemsErrorAndRecordsNothing) {
  const auto zone = world.LoadZone("nowhere");
  ASSERT_FALSE(zone);
  EXPECT_NE(zone.error().Message().find("zones/nowhere"), std::string::npos);
  EXPECT_NE(zone.error().Message().find("No such file"), std::string::npos);
  EXPECT_TRUE(world.zones.empty());
}

// The file is read again on each call rather than reused, so rewriting it between loads gives two
// distinct zones with different rectangles.
TEST_F(LoadZoneTest, SameFileTwiceGivesTwoIndependentZonesReadEachTime) {
  dir.Write("zones/door", "1 2 3 4\n");
  const auto first = world.LoadZone("door");
  dir.Write("zones/door", "9 9 9 9\n");
  const auto second = world.LoadZone("door");
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(asRows((*first)->rects), (Rects{{1, 2, 3, 4}}));
  EXPECT_EQ(asRows((*second)->rects), (Rects{{9, 9, 9, 9}}));
  EXPECT_EQ(world.zones.size(), 2u);
}

// Clean drops the world's lists only; the zone the caller still holds keeps its rectangles and
// still answers Has.
TEST_F(LoadZoneTest, CleanEmptiesTheListsButHeldZonesStayUsable) {
  dir.Write("zones/door", "1 2 3 4\n");
  const auto zone = world.LoadZone("door");
  ASSERT_TRUE(zone);
  world.Clean();
  EXPECT_TRUE(world.zones.empty());
  EXPECT_TRUE(world.pieces.empty());
  EXPECT_TRUE((*zone)->Has(1, 2));
}

}  // namespace
}  // namespace talvinor::world

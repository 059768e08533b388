/*
 * Checks scanPiece, which reads a piece's position as two signed integers on the first line of a
 * text, separated by blanks or tabs, with anything after the second number ignored. Each case
 * holds an input and either the expected x and y or a failure, and every failure must carry the
 * one message "Cannot read x and y fields!". Cases are named by their name field, so a failing run
 * reports which input broke.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/world/scan.hpp"

namespace talvinor::world {
namespace {

struct PieceCase {
  const char* name;
  std::string text;
  bool ok;
  std::int64_t x;
  std::int64_t y;
};

// Lets gtest print a case by its name rather than dumping the struct's bytes.
void PrintTo(const PieceCase& c, std::ostream* os) { *os << c.name; }

class PieceScan : public testing::TestWithParam<PieceCase> {};

TEST_P(PieceScan, ReadsTwoNumbersOnTheFirstLine) {
  const PieceCase& c = GetParam();
  const auto pos = scanPiece(c.text);
  // For a failing case the x and y fields are not read, so their zeros mean nothing.
  if (!c.ok) {
    ASSERT_FALSE(pos);
    EXPECT_EQ(pos.error().Message(), "Cannot read x and y fields!");
    return;
  }
  ASSERT_TRUE(pos) << pos.error().Message();
  EXPECT_EQ(pos->x, c.x);
  EXPECT_EQ(pos->y, c.y);
}

// The first line bounds the search: "NumbersOnTwoLines" and "CarriageReturnBetween" fail although
// both hold two numbers, while text straight after the second number ("3 4x") is accepted, and a
// value past the 64-bit range fails instead of wrapping.
INSTANTIATE_TEST_SUITE_P(
    Cases, PieceScan,
    testing::Values(PieceCase{"Plain", "100 200\n", true, 100, 200},
                    PieceCase{"NoLineFeed", "100 200", true, 100, 200},
                    PieceCase{"NegativeThenWord", "-12 40 door\n", true, -12, 40},
                    PieceCase{"WordStraightAfter", "3 4x", true, 3, 4},
                    PieceCase{"LeadingBlanksAndTabs", " \t 5\t\t-6\n", true, 5, -6},
                    PieceCase{"PlusSign", "+7 +8", true, 7, 8},
                    PieceCase{"RestOfFileIgnored", "1 2 3\ngarbage\n", true, 1, 2},
                    PieceCase{"NumbersOnTwoLines", "7\n9\n", false, 0, 0},
                    PieceCase{"OneNumber", "7", false, 0, 0}, PieceCase{"Empty", "", false, 0, 0},
                    PieceCase{"EmptyFirstLine", "\n1 2\n", false, 0, 0},
                    PieceCase{"CarriageReturnBetween", "1\r2\n", false, 0, 0},
                    PieceCase{"WordFirst", "x 1 2\n", false, 0, 0},
                    PieceCase{"OutOfRange", "1 99999999999999999999\n", false, 0, 0}),
    [](const testing::TestParamInfo<PieceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace talvinor::world

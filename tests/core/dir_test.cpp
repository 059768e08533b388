/*
 * Checks dirToPan, which turns a view direction in degrees into a texel of the 4096 by 2048
 * panorama. Phi 0, theta 0 is column 2047, row 1023; positive phi moves left and positive theta
 * moves up.
 */
#include "core/dir.hpp"

#include <gtest/gtest.h>

namespace talvinor::core {
namespace {

struct DirCase {
  double phi;
  double theta;
  std::int64_t x;
  std::int64_t y;
};

TEST(DirToPan, MapsDirectionsOntoPanoramaTexels) {
  const DirCase cases[] = {
      {0, 0, 2047, 1023},
      {-180, -90, 4095, 2047},
      {90, 0, 1023, 1023},
      {-90, 45, 3071, 511},
      {45, -45, 1535, 1535},
      {179.999, 89.999, 0, 0},
      {180, 90, -1, -1},  // the far edges lie in no zone inside the panorama
      {-179.95, -89.95, 4095, 2047},
      {-179.9, 0, 4094, 1023},  // 4096 * 0.1 / 360 = 1.14 columns in
      {0.1, 0.1, 2046, 1022},
      {-0.1, -0.1, 2049, 1025},
  };
  for (const DirCase& c : cases) {
    const auto [x, y] = dirToPan(c.phi, c.theta);
    EXPECT_EQ(x, c.x) << "phi " << c.phi;
    EXPECT_EQ(y, c.y) << "theta " << c.theta;
  }
}

}  // namespace
}  // namespace talvinor::core

#include "content/scene/march.hpp"

#include <gtest/gtest.h>

namespace talvinor::content::scene {
namespace {

// A block 2 high whose near face stands 9 ahead, and a wall 20 ahead behind it.
float blockBeforeAWall(Vec3 p) { return std::min(SdBox(p - Vec3{10, 0, 0}, {1, 1, 1}), 20 - p.x); }

TEST(March, StopsOnTheSurfaceItMeetsAndGoesOnPastAnEdgeItOnlyPasses) {
  struct Case {
    const char* what;
    Vec3 eye;
    Vec3 toward;    // a point the ray passes through
    float surface;  // x of where it must stop
  };
  // 9 ahead the march takes a ray for a hit within 0.0077 of a surface.
  const Case cases[] = {
      {"meets the near face", {}, {9, 0, 0.5f}, 9},
      {"meets the top at a slant", {0, 0, 3}, {10.5f, 0, 1}, 10.5f},
      {"passes the top edge 0.004 above it", {}, {9, 0, 1.004f}, 20},
      {"passes the side edge 0.004 beside it", {}, {9, 1.004f, 0}, 20},
  };
  for (const Case& c : cases) {
    const Vec3 d = Normalize(c.toward - c.eye);
    const Hit hit = March(blockBeforeAWall, c.eye, d, 0, 40, 200);
    ASSERT_TRUE(hit.hit) << c.what;
    EXPECT_NEAR((c.eye + d * hit.t).x, c.surface, 0.01f) << c.what;
    EXPECT_FALSE(hit.spent) << c.what;
  }
}

}  // namespace
}  // namespace talvinor::content::scene

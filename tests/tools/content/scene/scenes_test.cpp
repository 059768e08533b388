// The shapes of every scene against what sphere tracing needs of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <vector>

#include "content/parallel.hpp"
#include "content/scene/picture.hpp"
#include "content/scene/render.hpp"
#include "content/scene/scenes_internal.hpp"

namespace talvinor::content::scene {
namespace {

// The rays of a picture at the centres of a columns x rows grid over it.
constexpr int kColumns = 256, kRows = 128;

struct Marched {
  std::vector<Vec3> surface;  // where the rays that met a surface met it
  double spentShare = 0;      // the share of rays whose step budget ran out
};

Marched marchGrid(const Shape& shape) {
  std::vector<std::vector<Vec3>> rows(kRows);
  std::vector<int> spent(kRows, 0);
  ParallelFor(kRows, [&](int row) {
    for (int col = 0; col < kColumns; ++col) {
      const Ray ray = shape.RayAt((col + 0.5) / kColumns, (row + 0.5) / kRows);
      const Hit hit = shape.march(ray);
      spent[row] += hit.spent;
      if (hit.hit) rows[row].push_back(ray.origin + ray.dir * hit.t);
    }
  });
  Marched marched;
  for (int row = 0; row < kRows; ++row) {
    marched.surface.insert(marched.surface.end(), rows[row].begin(), rows[row].end());
    marched.spentShare += double(spent[row]) / (kColumns * kRows);
  }
  return marched;
}

Vec3 randomDirection(std::mt19937& random) {
  std::normal_distribution<float> normal;
  return Normalize(Vec3{normal(random), normal(random), normal(random)});
}

// The steepest change of the distance function between two points a little apart, per unit
// of the way between them, over pairs of points scattered around the given surface points.
struct Steepest {
  float rate = 0;
  Vec3 at;
};

Steepest steepestChange(const Shape& shape, const std::vector<Vec3>& surface) {
  constexpr int kPairs = 200000;
  std::mt19937 random(2024);
  std::uniform_int_distribution<size_t> pick(0, surface.size() - 1);
  std::uniform_real_distribution<float> around(0, 0.3f), apart(0.01f, 0.1f);
  Steepest steepest;
  for (int i = 0; i < kPairs; ++i) {
    const Vec3 a = surface[pick(random)] + randomDirection(random) * around(random);
    const Vec3 b = a + randomDirection(random) * apart(random);
    const float rate = std::fabs(shape.distance(a) - shape.distance(b)) / Length(a - b);
    if (rate > steepest.rate) steepest = {rate, a};
  }
  return steepest;
}

// A distance function that changes faster than the way travelled overstates the distance
// somewhere: the march then steps through a surface and shows what lies behind it, a ghost
// of a wall half over another. The pairs are near the surfaces the pictures show, where the
// march takes its small steps.
TEST(SceneShapes, DistancesChangeNoFasterThanTheWayBetweenTwoPoints) {
  constexpr float kMargin = 0.02f;  // float rounding over pairs at least 0.01 apart
  for (const Shape& shape : Shapes()) {
    SCOPED_TRACE(shape.name);
    const Marched marched = marchGrid(shape);
    ASSERT_FALSE(marched.surface.empty());
    const Steepest steepest = steepestChange(shape, marched.surface);
    std::printf("  %-32s rays out of steps %5.2f%%, steepest change %.3f at (%.2f %.2f %.2f)\n",
                shape.name.c_str(), 100 * marched.spentShare, steepest.rate, steepest.at.x,
                steepest.at.y, steepest.at.z);
    EXPECT_LE(steepest.rate, 1 + kMargin);
  }
}

// The mean difference, per channel out of 255, between two columns of a picture.
double columnDifference(const Picture& picture, int a, int b) {
  double sum = 0;
  for (int y = 0; y < picture.height; ++y) {
    const Vec3 p = picture.At(a, y), q = picture.At(b, y);
    sum += std::abs(ToByte(p.x) - ToByte(q.x)) + std::abs(ToByte(p.y) - ToByte(q.y)) +
           std::abs(ToByte(p.z) - ToByte(q.z));
  }
  return sum / (3.0 * picture.height);
}

// Whatever varies round a panorama (the colour of a brick, a noise) must close on itself
// behind the viewer, where the picture's last column meets its first: the two are as alike as
// the neighbouring columns on either side. Rendered across that seam, before any compression.
TEST(SceneShapes, PanoramasCloseOnThemselvesBehindTheViewer) {
  for (const Shape& shape : Shapes()) {
    if (!shape.IsPanorama()) continue;
    SCOPED_TRACE(shape.name);
    // Columns 4093, 4094 and 4095, then 0, 1 and 2.
    const Picture strip = RenderPanorama(shape.shade, {}, {4093, 0, 6, 2048});
    const double across = columnDifference(strip, 2, 3);
    const double beside = std::max(columnDifference(strip, 1, 2), columnDifference(strip, 3, 4));
    std::printf("  %-32s last to first column %.3f, neighbours beside it %.3f\n",
                shape.name.c_str(), across, beside);
    // Measured: 0.9 of the larger neighbour at most where nothing parts them; a brick course
    // or a chequer that does not close gave 1.5 to 10 times it.
    EXPECT_LE(across, 1.2 * beside + 0.02);
  }
}

}  // namespace
}  // namespace talvinor::content::scene

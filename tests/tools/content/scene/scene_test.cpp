#include <gtest/gtest.h>

#include <cmath>

#include "content/scene/bounds.hpp"
#include "content/scene/march.hpp"
#include "content/scene/panorama.hpp"
#include "content/scene/render.hpp"
#include "content/scene/scenes_internal.hpp"
#include "support/files.hpp"
#include "support/temp_dir.hpp"

namespace talvinor::content::scene {
namespace {

TEST(PanoramaMapping, OrientationsLandOnTheirTexels) {
  struct Case {
    const char* what;
    double yaw, pitch, u, v;
  };
  const Case cases[] = {
      {"ahead", 0, 0, 2048, 1024},    {"left", 90, 0, 1024, 1024},
      {"right", -90, 0, 3072, 1024},  {"behind", 180, 0, 0, 1024},
      {"up a bit", 0, 45, 2048, 512}, {"down a bit", -90, -45, 3072, 1536},
      {"zenith", 0, 90, 2048, 0},     {"nadir", 0, -90, 2048, 2048},
  };
  for (const Case& c : cases) {
    const TexelPoint t = TexelOf(DirectionOfOrient(c.yaw, c.pitch));
    const double u = std::fmod(t.u, 4096.0);  // behind lies on the seam: 0 and 4096 are one
    EXPECT_NEAR(std::min(std::fabs(u - c.u), 4096 - std::fabs(u - c.u)), 0, 1e-3) << c.what;
    EXPECT_NEAR(t.v, c.v, 1e-3) << c.what;
  }
}

TEST(PanoramaMapping, TexelCentresRoundTrip) {
  for (double u : {0.5, 100.5, 2047.5, 4095.5})
    for (double v : {0.5, 700.5, 1023.5, 2047.5}) {
      const TexelPoint t = TexelOf(DirectionAt(u, v));
      EXPECT_NEAR(t.u, u, 0.02) << u << " " << v;
      EXPECT_NEAR(t.v, v, 0.02) << u << " " << v;
    }
}

// A small scene: a ball standing right behind the viewer, across the seam, on a gradient.
Vec3 ballBehind(const Ray& ray) {
  auto sdf = [](Vec3 p) { return SdSphere(p - Vec3{-5, 0.3f, 0}, 1.5f); };
  const Hit hit = March(sdf, ray.origin, ray.dir, 0, 50, 100);
  if (hit.hit) return Normal(sdf, ray.origin + ray.dir * hit.t) * 0.5f + Vec3{0.5f, 0.5f, 0.5f};
  return Vec3{0.2f, 0.3f, 0.4f} * (1 + ray.dir.z);
}

TEST(PanoramaRender, ColumnsBesideTheSeamMatch) {
  // Columns 4094 to 4097: the last two of the panorama and the first two again.
  const Picture strip = RenderPanorama(ballBehind, {}, {4094, 960, 4, 128});
  const Picture start = RenderPanorama(ballBehind, {}, {0, 960, 2, 128});
  float worst = 0;
  for (int row = 0; row < 128; ++row) {
    worst = std::max(worst, MaxComponent(Abs(strip.At(1, row) - strip.At(2, row))));
    // The wrapped render and a render that starts at column 0 agree.
    EXPECT_LT(MaxComponent(Abs(strip.At(2, row) - start.At(0, row))), 1e-3f) << row;
  }
  EXPECT_LT(worst, 0.08f);  // neighbours across the seam differ only as neighbours do
  // The ball really covers the seam, so the check above compared something.
  EXPECT_GT(MaxComponent(Abs(strip.At(1, 64) - Vec3{0.2f, 0.3f, 0.4f})), 0.1f);
}

TEST(PanoramaRender, PolesComeOutEven) {
  const Picture top = RenderPanorama(ballBehind, {}, {0, 0, 4096, 2});
  for (int x = 1; x < 4096; ++x)
    EXPECT_LT(MaxComponent(Abs(top.At(x, 0) - top.At(0, 0))), 0.01f) << x;
}

TEST(ZoneArea, ObjectsProjectToTheirTexels) {
  struct Case {
    const char* what;
    Vec3 centre;
    std::vector<Rect> expected;
  };
  // A 2 x 2 x 2 box centred 10 away: its near face, 9 away, spans atan(1 / 9) = 6.34 degrees
  // to either side of its centre, 72.2 texels; the rectangle rounds outwards.
  const Case cases[] = {
      {"ahead", {10, 0, 0}, {{1975, 951, 146, 146}}},
      {"left", {0, 10, 0}, {{951, 951, 146, 146}}},
      {"behind, across the seam", {-10, 0, 0}, {{4023, 951, 73, 146}, {0, 951, 73, 146}}},
  };
  for (const Case& c : cases) {
    const std::vector<Rect> got = PanoramaArea(BoxPoints(c.centre, {1, 1, 1}), {});
    ASSERT_EQ(got.size(), c.expected.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, c.expected[i].x, 1) << c.what;
      EXPECT_NEAR(got[i].y, c.expected[i].y, 1) << c.what;
      EXPECT_NEAR(got[i].w, c.expected[i].w, 1) << c.what;
      EXPECT_NEAR(got[i].h, c.expected[i].h, 1) << c.what;
    }
  }
  // The halves across the seam meet: one ends at 4096, the other starts at 0.
  const std::vector<Rect> seam = PanoramaArea(BoxPoints({-10, 0, 0}, {1, 1, 1}), {});
  EXPECT_EQ(seam[0].x + seam[0].w, 4096);
  EXPECT_EQ(seam[1].x, 0);
}

TEST(ZoneArea, ViewAreaIsCentredOnTheScreen) {
  const View view{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 90};
  // Points 4 ahead and 1 to the side land 160 px from the middle of a 1280 px wide view at
  // 90 degrees; the rectangle rounds outwards, so it may gain a pixel at each edge.
  const Rect r = Centred(ViewArea({{4, 1, 0.5f}, {4, -1, -0.5f}}, view, 1280, 720), 1280, 720);
  EXPECT_NEAR(r.x, -160, 1);
  EXPECT_NEAR(r.y, -80, 1);
  EXPECT_NEAR(r.w, 320, 2);
  EXPECT_NEAR(r.h, 160, 2);
  EXPECT_EQ(Centred({0, 0, 10, 10}, 801, 601), (Rect{-400, -300, 10, 10}));
}

TEST(ZoneFiles, AreWrittenInTheGamesFormat) {
  test::TempDir dir;
  const Output out{dir.Path()};
  ASSERT_FALSE(out.Zone("place/thing", {{1, 2, 3, 4}, {4030, 958, 66, 132}, {0, 958, 66, 132}}));
  EXPECT_EQ(test::ReadFile(dir.Path() / "zones/place/thing"),
            "1 2 3 4\n4030 958 66 132\n0 958 66 132\n");
  ASSERT_FALSE(out.Piece("place", "thing", -12, 40));
  EXPECT_EQ(test::ReadFile(dir.Path() / "pieces/place/thing"), "-12 40\n");
}

TEST(FrameFolders, AreNumberedFromOneWithTheNamesExtension) {
  test::TempDir dir;
  const Output out{dir.Path()};
  Picture frame(2, 2);
  ASSERT_FALSE(out.Frames({frame, frame, frame}, "animages/place/thing.png"));
  for (const char* name : {"0001.png", "0002.png", "0003.png"})
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "animages/place/thing" / name)) << name;
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "animages/place/thing/0004.png"));
  // A shorter set of frames leaves no stale frame behind.
  ASSERT_FALSE(out.Frames({frame}, "animages/place/thing.png"));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "animages/place/thing/0002.png"));
}

}  // namespace
}  // namespace talvinor::content::scene

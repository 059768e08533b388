// The labels of the square's flat picture against what its pixels show. Which object a pixel
// shows comes from the content generator's own renderer; the label shown there comes from the
// square's masters, the pointer on that pixel, over the made zones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "content/scene/scenes_internal.hpp"
#include "core/core.hpp"
#include "play/state/state.hpp"
#include "support/driver.hpp"
#include "wimpfen_support.hpp"

namespace talvinor {
namespace {

using content::scene::PixelMask;
using content::scene::ShownObject;

constexpr int kW = 1280, kH = 720;  // the flat picture fills the test screen exactly

// The label the game shows over each named object, by its zone.
std::string labelOf(const std::string& zone) {
  if (zone == "wimpfen/expl1") return "expl1";
  if (zone == "wimpfen/expl2") return "expl2";
  if (zone == "wimpfen/troop") return "troop";
  return "?" + zone;
}

// What the generator's renderer sees in each pixel, made once for both tests.
const std::vector<ShownObject>& squareObjects() {
  static const std::vector<ShownObject> objects = content::scene::WimpfenObjects();
  return objects;
}

struct Pixel {
  int x = 0, y = 0;
};

// Every seventh pixel across and down, and every pixel beside one of another object, where a
// zone that reaches too far shows first.
std::vector<Pixel> samples(const PixelMask& shown, const std::vector<ShownObject>& objects) {
  auto otherAt = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= kW || y >= kH || shown.Has(x, y)) return false;
    return std::any_of(objects.begin(), objects.end(),
                       [&](const ShownObject& o) { return o.shown.Has(x, y); });
  };
  std::vector<Pixel> out;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      if (!shown.Has(x, y)) continue;
      const bool border =
          otherAt(x - 1, y) || otherAt(x + 1, y) || otherAt(x, y - 1) || otherAt(x, y + 1);
      if (border || (x % 7 == 0 && y % 7 == 0)) out.push_back({x, y});
    }
  return out;
}

// Each object's label wherever it shows: on the fountain's ball, column and basin alike, and
// not the label of a zone that reaches over it from an object behind.
TEST(SquareLabels, EveryPixelOfANamedObjectShowsItsLabel) {
  const std::vector<ShownObject>& objects = squareObjects();
  ASSERT_EQ(objects.size(), 3u);
  test::Driver d(test::SquareFolder().Path());
  d.St().Playstate.WimpfenVisited = true;
  test::Hover hover;
  test::Script s;
  s.Pass();
  struct Wrong {
    Pixel at;
    std::string label;
  };
  std::vector<std::vector<Wrong>> wrong(objects.size());
  std::vector<int> sampled(objects.size(), 0);
  for (size_t i = 0; i < objects.size(); ++i) {
    const std::string want = labelOf(objects[i].zone);
    for (const Pixel p : samples(objects[i].shown, objects)) {
      ++sampled[i];
      // The pointer to the top-left corner, then to the pixel: screen and picture coincide.
      s.Pass().Move(-kW, -kH).Move(p.x, p.y).After([&, i, p, want] {
        if (hover.label != want) wrong[i].push_back({p, hover.label});
      });
    }
  }
  const Error err = d.RunLocation(test::ObservedSquare(hover), s);
  ASSERT_FALSE(err) << err.Message();
  for (size_t i = 0; i < objects.size(); ++i) {
    std::printf("  %-14s %5d pixels sampled\n", objects[i].zone.c_str(), sampled[i]);
    SCOPED_TRACE(objects[i].zone);
    EXPECT_GT(sampled[i], 100) << "the object shows in the picture";
    std::string seen;
    for (size_t k = 0; k < std::min<size_t>(wrong[i].size(), 8); ++k)
      seen += " (" + std::to_string(wrong[i][k].at.x) + ", " + std::to_string(wrong[i][k].at.y) +
              "): \"" + wrong[i][k].label + "\"";
    EXPECT_EQ(wrong[i].size(), 0u) << "of " << sampled[i] << " pixels, for example" << seen;
  }
}

// A zone names its object and not what stands around it: every pixel it covers lies within a
// few pixels of one that shows its object (in the picture or in a frame of its piece).
TEST(SquareLabels, ZonesKeepCloseToWhatShowsOfTheirObject) {
  constexpr int kReach = 4;  // pixels, across and down
  const std::vector<ShownObject>& objects = squareObjects();
  test::Driver d(test::SquareFolder().Path());
  for (const ShownObject& object : objects) {
    SCOPED_TRACE(object.zone);
    auto zone = d.Ctx().LoadZone(object.zone);
    ASSERT_TRUE(zone);
    ASSERT_FALSE((*zone)->rects.empty());
    PixelMask near(kW, kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        if (!object.shown.Has(x, y)) continue;
        for (int ny = std::max(0, y - kReach); ny <= std::min(kH - 1, y + kReach); ++ny)
          for (int nx = std::max(0, x - kReach); nx <= std::min(kW - 1, x + kReach); ++nx)
            near.in[static_cast<size_t>(ny) * kW + nx] = 1;
      }
    int far = 0;
    std::string first;
    for (const world::rect& r : (*zone)->rects)
      for (std::int64_t y = r.y + kH / 2; y < r.y + r.h + kH / 2; ++y)
        for (std::int64_t x = r.x + kW / 2; x < r.x + r.w + kW / 2; ++x) {
          const bool inside = x >= 0 && y >= 0 && x < kW && y < kH;
          if (inside && near.Has(int(x), int(y))) continue;
          if (far++ == 0) first = std::to_string(x) + ", " + std::to_string(y);
        }
    EXPECT_EQ(far, 0) << "zone pixels more than " << kReach << " from the object, first at ("
                      << first << ")";
  }
}

}  // namespace
}  // namespace talvinor

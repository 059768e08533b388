// A zone's rectangles against the pixels they are cut from, on small drawn masks.
#include "content/scene/zone_cover.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace talvinor::content::scene {
namespace {

// A mask from rows of text: '#' a shown pixel, 'x' a spared one, anything else neither.
struct Drawn {
  PixelMask shown, spared;
};

Drawn draw(const std::vector<std::string>& rows) {
  const int w = int(rows.front().size()), h = int(rows.size());
  Drawn d{PixelMask(w, h), PixelMask(w, h)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t at = static_cast<size_t>(y) * w + x;
      d.shown.in[at] = rows[y][x] == '#';
      d.spared.in[at] = rows[y][x] == 'x';
    }
  return d;
}

bool covered(const std::vector<Rect>& rects, int x, int y) {
  return std::any_of(rects.begin(), rects.end(), [&](const Rect& r) {
    return r.x <= x && x < r.x + r.w && r.y <= y && y < r.y + r.h;
  });
}

// The distance, in columns or rows whichever is more, to the nearest shown pixel.
int reachTo(const PixelMask& shown, int x, int y) {
  int best = 1 << 20;
  for (int sy = 0; sy < shown.height; ++sy)
    for (int sx = 0; sx < shown.width; ++sx)
      if (shown.Has(sx, sy)) best = std::min(best, std::max(std::abs(sx - x), std::abs(sy - y)));
  return best;
}

// Every shown pixel covered, no spared one, nothing covered further than kZoneReach from a
// shown pixel, and no more rectangles than the shapes need.
TEST(ZoneOver, CoversWhatShowsSparesWhatLosesAndKeepsClose) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    size_t most;  // rectangles
  };
  const Case cases[] = {
      {"a block is one rectangle",
       {"..........", ".######...", ".######...", ".######...", ".######...", ".######...",
        ".######...", ".........."},
       1},
      {"a narrow gap closes", {"##....##..", "##....##..", "##....##..", "##....##.."}, 1},
      {"a wide gap stays open",
       {"##..........##", "##..........##", "##..........##", "##..........##"},
       2},
      {"a spared pixel keeps a narrow gap open",
       {"##.x..##..", "##....##..", "##....##..", "##....##.."},
       2},
      {"a ball in front of a wall",
       {"##########", "##########", "####xx####", "###xxxx###", "###xxxx###", "####xx####",
        "##########", "##########"},
       8},
      {"a spared pixel under a shown one in the same band",
       {"...##.....", "...##.....", "...xx.....", "...xx....."},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Drawn d = draw(c.rows);
    const std::vector<Rect> rects = ZoneOver(d.shown, d.spared);
    EXPECT_LE(rects.size(), c.most);
    for (int y = 0; y < d.shown.height; ++y)
      for (int x = 0; x < d.shown.width; ++x) {
        if (d.shown.Has(x, y)) {
          EXPECT_TRUE(covered(rects, x, y)) << x << ", " << y;
        }
        if (d.spared.Has(x, y)) {
          EXPECT_FALSE(covered(rects, x, y)) << x << ", " << y;
        }
      }
    for (const Rect& r : rects)
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) EXPECT_LE(reachTo(d.shown, x, y), kZoneReach);
  }
}

}  // namespace
}  // namespace talvinor::content::scene

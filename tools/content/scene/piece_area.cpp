/*
 * Finds the part of a rendered region that an object's states change, so only that part needs
 * storing as a piece. ChangedArea compares each state's render with the first, pixel by pixel in
 * display bytes, then grows and clips the box. CropTo cuts that box from a render of the same
 * region.
 */
#include "content/scene/piece_area.hpp"

#include <algorithm>

#include "content/scene/bounds.hpp"

namespace talvinor::content::scene {

namespace {

// A change the eye can see: any channel apart by more than this many display steps.
constexpr int kVisibleSteps = 2;

bool differs(Vec3 a, Vec3 b) {
  // Comparing after ToByte ignores differences that the written file would round away.
  return std::abs(ToByte(a.x) - ToByte(b.x)) > kVisibleSteps ||
         std::abs(ToByte(a.y) - ToByte(b.y)) > kVisibleSteps ||
         std::abs(ToByte(a.z) - ToByte(b.z)) > kVisibleSteps;
}

}  // namespace

Result<Rect> ChangedArea(const std::vector<Picture>& states, Rect region, int margin, Rect cover,
                         Rect picture) {
  // The box starts as cover, so the result holds cover, up to the clip to the picture, even when
  // no state differs or only one state is given.
  int x0 = cover.x, y0 = cover.y, x1 = cover.x + cover.w, y1 = cover.y + cover.h;
  for (size_t s = 1; s < states.size(); ++s)
    for (int y = 0; y < region.h; ++y)
      for (int x = 0; x < region.w; ++x)
        if (differs(states[s].At(x, y), states[0].At(x, y))) {
          // States are region-local: a change at (10, 20) in a region with corner (100, 50) and
          // margin 3 takes the box to at least x 107..114 and y 67..74.
          x0 = std::min(x0, region.x + x - margin), y0 = std::min(y0, region.y + y - margin);
          x1 = std::max(x1, region.x + x + 1 + margin),
          y1 = std::max(y1, region.y + y + 1 + margin);
        }
  x0 = std::max(x0, picture.x), y0 = std::max(y0, picture.y);
  x1 = std::min(x1, picture.x + picture.w), y1 = std::min(y1, picture.y + picture.h);
  // Clipping comes first, so margin that only falls past the picture's edge does not fail.
  if (x0 < region.x || y0 < region.y || x1 > region.x + region.w || y1 > region.y + region.h)
    return Fail("An object's changes reach beyond the region rendered for its piece: they need " +
                ZoneText({{x0, y0, x1 - x0, y1 - y0}}) + " within " + ZoneText({region}));
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

Picture CropTo(const Picture& render, Rect region, Rect area) {
  // Subtracting the region's corner turns picture coordinates into the render's own.
  return render.Crop(area.x - region.x, area.y - region.y, area.w, area.h);
}

}  // namespace talvinor::content::scene

/*
 * Builds per-pixel object maps and the pixel masks cut from them: MapView fills an ObjectMap by
 * asking a caller's function which object each pixel's ray meets, Of turns one object id into a
 * mask, and Add joins masks.
 */
#include "content/scene/object_map.hpp"

#include "content/parallel.hpp"

namespace talvinor::content::scene {

void PixelMask::Add(const PixelMask& other) {
  // Joins by OR, one entry at a time, over the length of this mask's own vector.
  for (size_t i = 0; i < in.size(); ++i) in[i] |= other.in[i];
}

PixelMask ObjectMap::Of(int object) const {
  PixelMask mask(width, height);
  // The comparison stores 1 or 0, so the mask keeps the 0/1 form that Has and Add read.
  for (size_t i = 0; i < ids.size(); ++i) mask.in[i] = ids[i] == object;
  return mask;
}

ObjectMap MapView(const std::function<int(const Ray&)>& objectAlong, const View& view, int width,
                  int height, Rect region) {
  ObjectMap map{width, height, std::vector<std::uint8_t>(static_cast<size_t>(width) * height)};
  // Each row is handed to ParallelFor as one index and writes only its own span of ids, so no two
  // rows touch the same entry.
  ParallelFor(region.h, [&](int row) {
    const int y = region.y + row;
    for (int x = region.x; x < region.x + region.w; ++x)
      map.ids[static_cast<size_t>(y) * width + x] =
          static_cast<std::uint8_t>(objectAlong(ViewRay(view, width, height, x + 0.5, y + 0.5)));
  });
  return map;
}

}  // namespace talvinor::content::scene

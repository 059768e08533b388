#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "content/scene/render.hpp"

// What the pixels of a picture show, as its renderer sees them: the ray through a pixel's
// centre names the object it meets first. Zones are cut from these.
namespace talvinor::content::scene {

// A set of pixels of a width x height picture.
struct PixelMask {
  int width = 0, height = 0;
  std::vector<std::uint8_t> in;  // row by row, 1 for a pixel of the set

  PixelMask() = default;
  PixelMask(int w, int h) : width(w), height(h), in(static_cast<size_t>(w) * h) {}
  bool Has(int x, int y) const { return in[static_cast<size_t>(y) * width + x] != 0; }
  // Adds every pixel of `other`, a mask of the same size.
  void Add(const PixelMask& other);
};

// The object each pixel of a width x height picture shows, row by row: 0 for none of those
// that count.
struct ObjectMap {
  int width = 0, height = 0;
  std::vector<std::uint8_t> ids;

  // The pixels that show `object`.
  PixelMask Of(int object) const;
};

// The object that objectAlong names for the ray through the centre of each pixel of `region`
// of a width x height view; nothing outside the region.
ObjectMap MapView(const std::function<int(const Ray&)>& objectAlong, const View& view, int width,
                  int height, Rect region);

}  // namespace talvinor::content::scene

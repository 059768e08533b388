#pragma once

#include <filesystem>
#include <vector>

#include "content/scene/vec.hpp"
#include "core/error.hpp"

namespace talvinor::content::scene {

// A rendered picture in linear colour, row by row.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Vec3> pixels;

  Picture() = default;
  Picture(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}
  Vec3& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Vec3& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  // The colour at a position in pixel units, bilinearly filtered and clamped at the edges.
  Vec3 Sample(float px, float py) const;
  // The part of the picture from (x, y) of size w x h.
  Picture Crop(int x, int y, int w, int h) const;
};

// The display value 0..255 of a linear colour channel: a soft shoulder, then gamma.
int ToByte(float linear);

// Writes an opaque picture as PNG (".png") or lossy WebP (any other extension), making
// the parent folders.
[[nodiscard]] Error WritePicture(const Picture& picture, const std::filesystem::path& path);

}  // namespace talvinor::content::scene

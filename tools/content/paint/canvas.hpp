#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>

#include "core/error.hpp"

namespace talvinor::content::paint {

// A cairo image surface (premultiplied ARGB32) with its drawing context, owned together.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* Cr() const { return cr_; }
  cairo_surface_t* Surface() const { return surface_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Stride() const { return cairo_image_surface_get_stride(surface_); }
  // Pixel bytes in cairo's order (blue, green, red, alpha, premultiplied); flushes first.
  std::uint8_t* Pixels();
  // Tells cairo that Pixels() were changed by hand.
  void MarkDirty() { cairo_surface_mark_dirty(surface_); }

  // Both writers create the parent folders and write the same bytes for the same pixels.
  [[nodiscard]] Error WritePng(const std::filesystem::path& path);
  // Lossy WebP at the given quality (0..100); alpha is kept.
  [[nodiscard]] Error WriteWebp(const std::filesystem::path& path, float quality);

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace talvinor::content::paint

/*
 * Wraps one cairo ARGB32 image surface and its context, which are freed together in the
 * destructor. It writes the pixels out as PNG or WebP after creating any missing parent folders.
 * Pixels flushes cairo first, so that pending drawing is in memory before the bytes are read.
 */
#include "content/paint/canvas.hpp"

#include <webp/encode.h>

#include <fstream>
#include <vector>

namespace talvinor::content::paint {

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

std::uint8_t* Canvas::Pixels() {
  cairo_surface_flush(surface_);
  return cairo_image_surface_get_data(surface_);
}

static Error makeParent(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return Error("Cannot create folder " + path.parent_path().string() + ": " + ec.message());
  return {};
}

Error Canvas::WritePng(const std::filesystem::path& path) {
  if (Error err = makeParent(path)) return err;
  cairo_surface_flush(surface_);
  cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    return Error("Cannot write " + path.string() + ": " + cairo_status_to_string(status));
  }
  return {};
}

Error Canvas::WriteWebp(const std::filesystem::path& path, float quality) {
  if (Error err = makeParent(path)) return err;
  // WebP wants straight alpha; cairo keeps it premultiplied.
  const std::uint8_t* src = Pixels();
  // The output is packed at width × 4 bytes per row. The source rows are read at Stride, which
  // cairo may pad beyond that.
  std::vector<std::uint8_t> bgra(static_cast<size_t>(width_) * height_ * 4);
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* row = src + static_cast<size_t>(y) * Stride();
    for (int x = 0; x < width_; ++x) {
      const std::uint8_t* p = row + x * 4;
      std::uint8_t* q = &bgra[(static_cast<size_t>(y) * width_ + x) * 4];
      const int a = p[3];
      for (int c = 0; c < 3; ++c)
        q[c] = a == 0 ? 0 : static_cast<std::uint8_t>((p[c] * 255 + a / 2) / a);
      q[3] = static_cast<std::uint8_t>(a);
    }
  }
  std::uint8_t* out = nullptr;
  const size_t size = WebPEncodeBGRA(bgra.data(), width_, height_, width_ * 4, quality, &out);
  if (size == 0) return Error("Cannot encode " + path.string());
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out), static_cast<std::streamsize>(size));
  // The encoder's buffer is freed before the stream state is checked, so a failed write does not
  // keep it.
  WebPFree(out);
  if (!file) return Error("Cannot write " + path.string());
  return {};
}

}  // namespace talvinor::content::paint

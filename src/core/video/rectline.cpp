#include "core/video/rectline.hpp"

#include <cstdlib>

#include "core/video/blend.hpp"
#include "core/video/video.hpp"

namespace talvinor::video {

namespace {

// A colour given as red, green, blue in the buffer's byte order.
inline std::uint32_t colourWord(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<std::uint32_t>(b) | static_cast<std::uint32_t>(g) << 8 |
         static_cast<std::uint32_t>(r) << 16;
}

inline void blendPixel(std::uint8_t* p, std::uint32_t colour, std::uint32_t a) {
  storeWord(p, blendWord(loadWord(p), colour, a));
}

}  // namespace

void putLine(std::span<std::uint8_t> dst, std::int64_t dw, std::int64_t dh, std::int64_t x1,
             std::int64_t y1, std::int64_t x2, std::int64_t y2, std::uint8_t r, std::uint8_t g,
             std::uint8_t b, std::uint8_t a) {
  const std::int64_t sx = x2 > x1 ? 1 : -1;
  const std::int64_t sy = y2 > y1 ? 1 : -1;
  const std::int64_t dx = std::llabs(x2 - x1);
  const std::int64_t dy = std::llabs(y2 - y1);
  std::int64_t err = dx - dy;
  const std::uint32_t colour = colourWord(r, g, b);
  std::int64_t x = x1;
  std::int64_t y = y1;
  for (;;) {
    if (x >= 0 && x < dw && y >= 0 && y < dh) blendPixel(&dst[(y * dw + x) * 4], colour, a);
    if (x == x2 && y == y2) return;
    const std::int64_t e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
}

void putFillRect(std::span<std::uint8_t> dst, std::int64_t dw, std::int64_t dh, std::int64_t x,
                 std::int64_t y, std::int64_t w, std::int64_t h, std::uint8_t r, std::uint8_t g,
                 std::uint8_t b, std::uint8_t a) {
  const Clip c = clipRect(x, y, w, h, dw, dh);
  if (c.Empty()) return;
  const std::uint32_t colour = colourWord(r, g, b);
  for (std::int64_t row = 0; row < c.rows; ++row) {
    std::uint8_t* p = dst.data() + ((c.dstY + row) * dw + c.dstX) * 4;
    for (std::int64_t col = 0; col < c.cols; ++col, p += 4) blendPixel(p, colour, a);
  }
}

void Context::DrawRect(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h,
                       std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a, bool fill) {
  if (drawlock) return;
  const std::int64_t X = x + (width >> 1);
  const std::int64_t Y = y + (height >> 1);
  if (fill) {
    putFillRect(pixels, width, height, X, Y, w, h, r, g, b, a);
    return;
  }
  // Each side stops one pixel short of the next corner, so every border pixel is blended once.
  putLine(pixels, width, height, X, Y, X + w - 2, Y, r, g, b, a);
  putLine(pixels, width, height, X + w - 1, Y, X + w - 1, Y + h - 2, r, g, b, a);
  putLine(pixels, width, height, X + w - 1, Y + h - 1, X + 1, Y + h - 1, r, g, b, a);
  putLine(pixels, width, height, X, Y + h - 1, X, Y + 1, r, g, b, a);
}

}  // namespace talvinor::video

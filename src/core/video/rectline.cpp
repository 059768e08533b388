#include "core/video/rectline.hpp"

#include <algorithm>
#include <cstdlib>

#include "core/video/blend.hpp"
#include "core/video/blendspan.hpp"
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

// The part of the row segment from x1 to x2 (either way round) that lies in the buffer.
void blendRowSegment(std::span<std::uint8_t> dst, std::int64_t dw, std::int64_t dh, std::int64_t x1,
                     std::int64_t x2, std::int64_t y, std::uint32_t colour, std::uint32_t a) {
  if (y < 0 || y >= dh) return;
  const std::int64_t left = std::max(std::min(x1, x2), std::int64_t{0});
  const std::int64_t right = std::min(std::max(x1, x2), dw - 1);
  if (left <= right) blendSpan(&dst[(y * dw + left) * 4], right - left + 1, colour, a);
}

// The part of the column segment from y1 to y2 (either way round) that lies in the buffer.
void blendColumnSegment(std::span<std::uint8_t> dst, std::int64_t dw, std::int64_t dh,
                        std::int64_t x, std::int64_t y1, std::int64_t y2, std::uint32_t colour,
                        std::uint32_t a) {
  if (x < 0 || x >= dw) return;
  const std::int64_t top = std::max(std::min(y1, y2), std::int64_t{0});
  const std::int64_t bottom = std::min(std::max(y1, y2), dh - 1);
  for (std::int64_t y = top; y <= bottom; ++y) blendPixel(&dst[(y * dw + x) * 4], colour, a);
}

}  // namespace

void putLine(std::span<std::uint8_t> dst, std::int64_t dw, std::int64_t dh, std::int64_t x1,
             std::int64_t y1, std::int64_t x2, std::int64_t y2, std::uint8_t r, std::uint8_t g,
             std::uint8_t b, std::uint8_t a) {
  const std::uint32_t colour = colourWord(r, g, b);
  // The sides of every outline are straight: the stepping below would blend the same pixels,
  // each once, but one by one and with a bounds check each.
  if (y1 == y2) {
    blendRowSegment(dst, dw, dh, x1, x2, y1, colour, a);
    return;
  }
  if (x1 == x2) {
    blendColumnSegment(dst, dw, dh, x1, y1, y2, colour, a);
    return;
  }
  const std::int64_t sx = x2 > x1 ? 1 : -1;
  const std::int64_t sy = y2 > y1 ? 1 : -1;
  const std::int64_t dx = std::llabs(x2 - x1);
  const std::int64_t dy = std::llabs(y2 - y1);
  std::int64_t err = dx - dy;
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
    blendSpan(dst.data() + ((c.dstY + row) * dw + c.dstX) * 4, c.cols, colour, a);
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

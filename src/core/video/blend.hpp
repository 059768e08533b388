#pragma once

#include <cstdint>

namespace talvinor::video {

// The one blend rule of every drawing operation: the destination keeps a weight of 256 - a, so
// a = 0 leaves it unchanged and a = 255 still keeps 1/256 of it (opaque white over black is 254).
inline std::uint8_t blendByte(std::uint32_t dst, std::uint32_t src, std::uint32_t a) {
  return static_cast<std::uint8_t>((dst * (256 - a) + src * a) >> 8);
}

// The part of a w x h rectangle at (x, y) that lies inside a dw x dh buffer.
struct Clip {
  std::int64_t srcX = 0;  // first drawn column of the rectangle
  std::int64_t srcY = 0;  // first drawn row of the rectangle
  std::int64_t dstX = 0;  // buffer column of the first drawn pixel
  std::int64_t dstY = 0;  // buffer row of the first drawn pixel
  std::int64_t cols = 0;
  std::int64_t rows = 0;

  [[nodiscard]] bool Empty() const { return cols <= 0 || rows <= 0; }
};

inline Clip clipRect(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h,
                     std::int64_t dw, std::int64_t dh) {
  Clip c;
  c.srcX = x < 0 ? -x : 0;
  c.srcY = y < 0 ? -y : 0;
  c.dstX = x < 0 ? 0 : x;
  c.dstY = y < 0 ? 0 : y;
  const std::int64_t overRight = x + w - dw;
  const std::int64_t overBottom = y + h - dh;
  c.cols = w - c.srcX - (overRight > 0 ? overRight : 0);
  c.rows = h - c.srcY - (overBottom > 0 ? overBottom : 0);
  return c;
}

}  // namespace talvinor::video

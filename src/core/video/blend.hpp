#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace talvinor::video {

// The one blend rule of every drawing operation, on each colour byte: out = (dst (256 - a) +
// src a) >> 8. The destination keeps a weight of 256 - a, so a = 0 leaves it unchanged and
// a = 255 still keeps 1/256 of it (opaque white over black is 254). Byte 3 of dst is kept.
// On a pixel held as a 32-bit word (byte 0 in the low bits) blue and red go through one multiply
// in two 16-bit lanes and green through another; every lane sum stays below 65536, so the
// result is exact.
inline std::uint32_t blendWord(std::uint32_t dst, std::uint32_t src, std::uint32_t a) {
  const std::uint32_t keep = 256 - a;
  const std::uint32_t rb =
      (((dst & 0x00FF00FFu) * keep + (src & 0x00FF00FFu) * a) >> 8) & 0x00FF00FFu;
  const std::uint32_t g =
      (((dst & 0x0000FF00u) * keep + (src & 0x0000FF00u) * a) >> 8) & 0x0000FF00u;
  return (dst & 0xFF000000u) | rb | g;
}

// All four bytes of two pixels mixed with weight m (0..256) for the second: (p1 (256 - m) +
// p2 m) >> 8 per byte, byte 3 included.
inline std::uint32_t mixWord(std::uint32_t p1, std::uint32_t p2, std::uint32_t m) {
  const std::uint32_t keep = 256 - m;
  const std::uint32_t low =
      (((p1 & 0x00FF00FFu) * keep + (p2 & 0x00FF00FFu) * m) >> 8) & 0x00FF00FFu;
  const std::uint32_t high =
      (((p1 >> 8) & 0x00FF00FFu) * keep + ((p2 >> 8) & 0x00FF00FFu) * m) & 0xFF00FF00u;
  return low | high;
}

// Pixels are read and written as words in the machine's (little-endian) order.
inline std::uint32_t loadWord(const std::uint8_t* p) {
  std::uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

inline void storeWord(std::uint8_t* p, std::uint32_t w) { std::memcpy(p, &w, 4); }

// A position from a data file may be any 64-bit number. Pictures and buffers are far smaller
// than this bound, so a position beyond it draws nothing either way; brought within it, the
// position can be centred, offset and clipped without overflowing.
inline constexpr std::int64_t kFarOff = std::int64_t{1} << 40;
inline std::int64_t nearPos(std::int64_t v) { return std::clamp(v, -kFarOff, kFarOff); }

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

#pragma once

#include <cstdint>
#include <cstring>

#include "core/video/pan.hpp"

// The bilinear panorama filter shared by the renderer's scalar and vector paths.
namespace talvinor::video::panfilter {

// Panorama texels and screen pixels are read and written as whole 32-bit words.
inline std::uint32_t load32(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

inline void store32(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }

// A texel's four bytes spread over the 16-bit lanes of one 64-bit word (bytes 0, 2, 1, 3 from the
// bottom). A weighted byte is at most 255 x 256, so the lanes never carry into each other and one
// multiplication weighs all colour bytes of a texel at once.
inline std::uint64_t spread(std::uint32_t texel) {
  const std::uint64_t t = texel;
  return ((t << 24) | t) & 0x00FF00FF00FF00FFull;
}

// The colour bytes 0..2 filtered at the sub-texel position (u, v), byte 3 zero. The four weights
// are the products of the column and row weights, so the weighted sum of the four texels equals
// filtering across and then down, with the same integer result.
inline std::uint32_t filterTexel(const std::uint8_t* pan, std::uint32_t u, std::uint32_t v) {
  const std::uint32_t tu = u >> 4, fu = u & 15, tv = v >> 4, fv = v & 15;
  const std::uint32_t tu1 = (tu + 1) & (kPanWidth - 1);
  const std::uint8_t* row0 = pan + tv * kPanWidth * 4;
  const std::uint8_t* row1 = pan + ((tv + 1) & (kPanHeight - 1)) * kPanWidth * 4;
  const std::uint32_t w11 = fu * fv, w01 = fu * 16 - w11, w10 = fv * 16 - w11;
  const std::uint32_t w00 = 256 - fu * 16 - fv * 16 + w11;
  const std::uint64_t sum =
      spread(load32(row0 + tu * 4)) * w00 + spread(load32(row0 + tu1 * 4)) * w01 +
      spread(load32(row1 + tu * 4)) * w10 + spread(load32(row1 + tu1 * 4)) * w11;
  const std::uint64_t bytes = (sum >> 8) & 0x00FF00FF00FF00FFull;
  return static_cast<std::uint32_t>(bytes | (bytes >> 24)) & 0x00FFFFFF;
}

// One screen pixel from its table entry (U, V) read with the row sign s (+1 or -1), where base is
// 32768 minus the yaw offset; byte 3 of the pixel is kept.
inline void drawPixel(std::uint8_t* out, const std::uint8_t* pan, const std::uint16_t* entry,
                      std::uint32_t base, std::uint32_t s) {
  const std::uint32_t u = (base - entry[0] * s) & 0xFFFF;
  const std::uint32_t v = entry[1] & 0x7FFF;
  store32(out, (load32(out) & 0xFF000000) | filterTexel(pan, u, v));
}

// Pixels per block of the vector path.
inline constexpr std::int64_t kBlock = 8;

// Whether this processor runs drawBlocks.
[[nodiscard]] bool hasBlocks();

// The pixels of entries 0 .. kBlock x blocks - 1 of a screen row: at the same columns, and with U
// negated at the mirrored columns of the row's right end.
void drawBlocks(std::uint8_t* row, std::int64_t width, const std::uint8_t* pan,
                const std::uint16_t* entries, std::int64_t blocks, std::uint32_t base);

}  // namespace talvinor::video::panfilter

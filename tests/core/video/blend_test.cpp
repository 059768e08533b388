/*
 * Checks blendWord and mixWord exhaustively against a per-byte weighted rule, (x·(256−w) + y·w) >>
 * 8, using word and byteOf to build and split packed pixels. blendWord must leave byte 3 of the
 * destination unchanged; mixWord mixes all four bytes.
 */
#include "core/video/blend.hpp"

#include <gtest/gtest.h>

namespace talvinor::video {
namespace {

// The word forms must give, for every value, exactly the byte rule: no carry between lanes.
std::uint32_t word(std::uint32_t b0, std::uint32_t b1, std::uint32_t b2, std::uint32_t b3) {
  return b0 | b1 << 8 | b2 << 16 | b3 << 24;
}

std::uint32_t byteOf(std::uint32_t w, int k) { return (w >> (8 * k)) & 0xFF; }

TEST(BlendWord, EqualsTheByteRuleForEveryValueAndKeepsByteThree) {
  for (std::uint32_t a = 0; a < 256; ++a) {
    for (std::uint32_t d = 0; d < 256; ++d) {
      for (std::uint32_t s = 0; s < 256; ++s) {
        const std::uint32_t dst = word(d, 255 - d, d ^ 0x5A, 0xC3);
        const std::uint32_t src = word(s, s ^ 0xA5, 255 - s, a);
        const std::uint32_t out = blendWord(dst, src, a);
        for (int k = 0; k < 3; ++k) {
          // For example, with d = 200, s = 100 and a = 128: (200·128 + 100·128) >> 8 = 150.
          const std::uint32_t expected = (byteOf(dst, k) * (256 - a) + byteOf(src, k) * a) >> 8;
          ASSERT_EQ(byteOf(out, k), expected) << "a " << a << " d " << d << " s " << s;
        }
        ASSERT_EQ(byteOf(out, 3), 0xC3u);
      }
    }
  }
}

TEST(MixWord, EqualsTheByteRuleOnAllFourBytes) {
  // The loop includes m = 256, where the result is p2 exactly. The blendWord loop stops at alpha
  // 255.
  for (std::uint32_t m = 0; m <= 256; ++m) {
    for (std::uint32_t p = 0; p < 256; ++p) {
      for (std::uint32_t q = 0; q < 256; ++q) {
        // q is placed in byte 3 so that byte 3 mixes values that vary, as the other lanes do.
        const std::uint32_t p1 = word(p, 255 - p, p ^ 0x5A, q);
        const std::uint32_t p2 = word(q, q ^ 0xA5, 255 - q, p);
        const std::uint32_t out = mixWord(p1, p2, m);
        for (int k = 0; k < 4; ++k) {
          const std::uint32_t expected = (byteOf(p1, k) * (256 - m) + byteOf(p2, k) * m) >> 8;
          ASSERT_EQ(byteOf(out, k), expected) << "m " << m << " p " << p << " q " << q;
        }
      }
    }
  }
}

}  // namespace
}  // namespace talvinor::video

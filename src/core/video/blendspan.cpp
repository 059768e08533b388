#include "core/video/blendspan.hpp"

#include "core/video/blend.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace talvinor::video {

namespace {

#if defined(__SSE2__)

inline std::int16_t lane(std::uint32_t v) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
}

// Four pixels at a time, each byte widened to a 16-bit lane: dst x weight + added, shifted down
// by 8. The colour bytes get the weight 256 - a and the colour times a added, exactly the sums of
// blendWord (at most 255 x 256, so no lane overflows); byte 3 gets the weight 256 and nothing
// added, so it comes back unchanged. Returns the number of pixels done, a multiple of four.
std::int64_t blendQuads(std::uint8_t* p, std::int64_t n, std::uint32_t colour, std::uint32_t a) {
  const std::int16_t keep = lane(256 - a);
  const std::int16_t b = lane((colour & 0xFF) * a);
  const std::int16_t g = lane(((colour >> 8) & 0xFF) * a);
  const std::int16_t r = lane(((colour >> 16) & 0xFF) * a);
  const __m128i weights = _mm_setr_epi16(keep, keep, keep, 256, keep, keep, keep, 256);
  const __m128i added = _mm_setr_epi16(b, g, r, 0, b, g, r, 0);
  const __m128i zero = _mm_setzero_si128();
  const auto blendPair = [&](__m128i bytes) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(bytes, weights), added), 8);
  };
  std::int64_t i = 0;
  for (; i + 4 <= n; i += 4) {
    auto* q = reinterpret_cast<__m128i*>(p + i * 4);
    const __m128i d = _mm_loadu_si128(q);
    const __m128i low = blendPair(_mm_unpacklo_epi8(d, zero));
    const __m128i high = blendPair(_mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(q, _mm_packus_epi16(low, high));
  }
  return i;
}

#else

// Machines without the vector path blend every pixel on its own.
std::int64_t blendQuads(std::uint8_t*, std::int64_t, std::uint32_t, std::uint32_t) { return 0; }

#endif

}  // namespace

void blendSpan(std::uint8_t* p, std::int64_t n, std::uint32_t colour, std::uint32_t a) {
  for (std::int64_t i = blendQuads(p, n, colour, a); i < n; ++i) {
    storeWord(p + i * 4, blendWord(loadWord(p + i * 4), colour, a));
  }
}

}  // namespace talvinor::video

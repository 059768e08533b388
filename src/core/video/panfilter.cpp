#include "core/video/panfilter.hpp"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace talvinor::video::panfilter {

#if defined(__x86_64__)

bool hasBlocks() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}

// The fuzz build compiles this with clang, which has its own way of saying the same.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace {

inline std::uint64_t load64(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// For the pixels a, b, c and d: the texel at index ix[pixel] and its right neighbour.
inline __m256i loadPairs(const std::uint8_t* pan, const int* ix, int a, int b, int c, int d) {
  const auto pair = [&](int i) { return static_cast<long long>(load64(pan + ix[i] * 4)); };
  return _mm256_setr_epi64x(pair(a), pair(b), pair(c), pair(d));
}

// Per 32-bit lane: bytes 0 and 2 (shift 0) or 1 and 3 (shift 8) of a texel times its weight, in
// 16-bit lanes, plus the same for the texel of the row below.
inline __m256i weigh(__m256i top, __m256i wTop, __m256i bottom, __m256i wBottom, int shift) {
  const __m256i lowBytes = _mm256_set1_epi32(0x00FF00FF);
  const __m256i t = _mm256_and_si256(_mm256_srli_epi32(top, shift), lowBytes);
  const __m256i b = _mm256_and_si256(_mm256_srli_epi32(bottom, shift), lowBytes);
  return _mm256_add_epi16(_mm256_mullo_epi16(t, wTop), _mm256_mullo_epi16(b, wBottom));
}

inline __m256i twice(__m256i w) { return _mm256_or_si256(w, _mm256_slli_epi32(w, 16)); }

// filterTexel for the 8 pixels of one vector, on the same integer sums. A pixel's texel and its
// right neighbour come in one 64-bit load; the even pixels go through one vector and the odd ones
// through another. Returns false, with nothing computed, when a pixel needs the neighbour across
// the seam (column 4095 with column 0), which is not next to it in memory.
inline bool filter8(const std::uint8_t* pan, __m256i u, __m256i row0, __m256i row1, __m256i fv,
                    __m256i& colour) {
  const __m256i tu = _mm256_srli_epi32(u, 4);
  if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(tu, _mm256_set1_epi32(kPanWidth - 1))) != 0)
    return false;
  const __m256i fu = _mm256_and_si256(u, _mm256_set1_epi32(15));
  const __m256i fu16 = _mm256_slli_epi32(fu, 4), fv16 = _mm256_slli_epi32(fv, 4);
  const __m256i w11 = _mm256_mullo_epi16(fu, fv);
  const __m256i w01 = twice(_mm256_sub_epi32(fu16, w11));
  const __m256i w10 = twice(_mm256_sub_epi32(fv16, w11));
  const __m256i w00 = twice(_mm256_add_epi32(
      _mm256_sub_epi32(_mm256_sub_epi32(_mm256_set1_epi32(256), fu16), fv16), w11));
  const __m256i w11x2 = twice(w11);

  alignas(32) int top[kBlock], bottom[kBlock];
  _mm256_store_si256(reinterpret_cast<__m256i*>(top), _mm256_add_epi32(row0, tu));
  _mm256_store_si256(reinterpret_cast<__m256i*>(bottom), _mm256_add_epi32(row1, tu));
  const __m256i topEven = loadPairs(pan, top, 0, 2, 4, 6);
  const __m256i topOdd = loadPairs(pan, top, 1, 3, 5, 7);
  const __m256i bottomEven = loadPairs(pan, bottom, 0, 2, 4, 6);
  const __m256i bottomOdd = loadPairs(pan, bottom, 1, 3, 5, 7);
  // A pair's weights: the texel's in the low lane, its neighbour's in the high lane.
  const __m256i wTopEven = _mm256_blend_epi32(w00, _mm256_slli_epi64(w01, 32), 0xAA);
  const __m256i wBottomEven = _mm256_blend_epi32(w10, _mm256_slli_epi64(w11x2, 32), 0xAA);
  const __m256i wTopOdd = _mm256_blend_epi32(_mm256_srli_epi64(w00, 32), w01, 0xAA);
  const __m256i wBottomOdd = _mm256_blend_epi32(_mm256_srli_epi64(w10, 32), w11x2, 0xAA);
  // The two halves of each pixel's sum are added; even pixels' sums end in the low lanes and odd
  // pixels' in the high lanes, which puts all 8 back in order.
  const auto sum = [&](int shift) {
    const __m256i e = weigh(topEven, wTopEven, bottomEven, wBottomEven, shift);
    const __m256i o = weigh(topOdd, wTopOdd, bottomOdd, wBottomOdd, shift);
    return _mm256_blend_epi32(_mm256_add_epi16(e, _mm256_srli_epi64(e, 32)),
                              _mm256_add_epi16(o, _mm256_slli_epi64(o, 32)), 0xAA);
  };
  const __m256i even = sum(0), odd = sum(8);
  colour =
      _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(even, 8), _mm256_set1_epi32(0x00FF00FF)),
                      _mm256_and_si256(odd, _mm256_set1_epi32(0x0000FF00)));
  return true;
}

inline void storeColour(std::uint8_t* out, __m256i colour) {
  auto* p = reinterpret_cast<__m256i*>(out);
  const __m256i keep = _mm256_and_si256(_mm256_loadu_si256(p), _mm256_set1_epi32(0xFF000000));
  _mm256_storeu_si256(p, _mm256_or_si256(keep, colour));
}

}  // namespace

void drawBlocks(std::uint8_t* row, std::int64_t width, const std::uint8_t* pan,
                const std::uint16_t* entries, std::int64_t blocks, std::uint32_t base) {
  const __m256i base8 = _mm256_set1_epi32(static_cast<int>(base));
  const __m256i low16 = _mm256_set1_epi32(0xFFFF);
  const __m256i reverse = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
  for (std::int64_t b = 0; b < blocks; ++b) {
    const std::uint16_t* e = entries + b * kBlock * 2;
    const __m256i uv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(e));
    const __m256i U = _mm256_and_si256(uv, low16);
    const __m256i v = _mm256_and_si256(_mm256_srli_epi32(uv, 16), _mm256_set1_epi32(0x7FFF));
    const __m256i tv = _mm256_srli_epi32(v, 4);
    const __m256i fv = _mm256_and_si256(v, _mm256_set1_epi32(15));
    const __m256i row0 = _mm256_slli_epi32(tv, 12);
    const __m256i tv1 = _mm256_and_si256(_mm256_add_epi32(tv, _mm256_set1_epi32(1)),
                                         _mm256_set1_epi32(kPanHeight - 1));
    const __m256i row1 = _mm256_slli_epi32(tv1, 12);
    __m256i colour;

    std::uint8_t* left = row + b * kBlock * 4;
    const __m256i uLeft = _mm256_and_si256(_mm256_sub_epi32(base8, U), low16);
    if (filter8(pan, uLeft, row0, row1, fv, colour)) {
      storeColour(left, colour);
    } else {
      for (std::int64_t k = 0; k < kBlock; ++k) drawPixel(left + k * 4, pan, e + k * 2, base, 1);
    }

    std::uint8_t* right = row + (width - (b + 1) * kBlock) * 4;
    const __m256i uRight = _mm256_and_si256(_mm256_add_epi32(base8, U), low16);
    if (filter8(pan, uRight, row0, row1, fv, colour)) {
      storeColour(right, _mm256_permutevar8x32_epi32(colour, reverse));
    } else {
      for (std::int64_t k = 0; k < kBlock; ++k)
        drawPixel(right + (kBlock - 1 - k) * 4, pan, e + k * 2, base,
                  static_cast<std::uint32_t>(-1));
    }
  }
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#else

bool hasBlocks() { return false; }

void drawBlocks(std::uint8_t*, std::int64_t, const std::uint8_t*, const std::uint16_t*,
                std::int64_t, std::uint32_t) {}

#endif

}  // namespace talvinor::video::panfilter

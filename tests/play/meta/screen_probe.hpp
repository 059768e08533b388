#pragma once

#include <cstdint>

#include "support/driver.hpp"

namespace talvinor::test {

// The brightest pixel (largest sum of its channels) of a band of rows [y0, y1) across
// [x0, x1), centred coordinates, as 0xRRGGBB; 0 when the band is black.
inline std::uint32_t Brightest(const Driver& d, std::int64_t x0, std::int64_t x1, std::int64_t y0,
                               std::int64_t y1) {
  std::uint32_t best = 0;
  int bestSum = 0;
  for (std::int64_t y = y0; y < y1; ++y) {
    for (std::int64_t x = x0; x < x1; ++x) {
      const std::uint32_t c = d.Pixel(x, y);
      const int sum = static_cast<int>((c >> 16) + ((c >> 8) & 0xff) + (c & 0xff));
      if (sum > bestSum) bestSum = sum, best = c;
    }
  }
  return best;
}

// The largest channel of a colour.
inline int MaxChannel(std::uint32_t c) {
  const int r = static_cast<int>(c >> 16), g = static_cast<int>((c >> 8) & 0xff),
            b = static_cast<int>(c & 0xff);
  return r > g ? (r > b ? r : b) : (g > b ? g : b);
}

}  // namespace talvinor::test

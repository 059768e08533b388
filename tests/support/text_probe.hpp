#pragma once

#include <cstdint>
#include <string>

#include "core/core.hpp"
#include "support/driver.hpp"
#include "support/engine_probe.hpp"

namespace talvinor::test {

// How many fully covered pixels of a text, as `font` renders it (on one line, or wrapped at
// `wrap` pixels as the game wraps it), do not show in the colour 0xRRGGBB with the text's
// top-left corner at centred (left, top); -1 when the text has none. Each stroke is a pixel or
// two wide, so a text one pixel away from its place misses many. `tolerance` is the rounding a
// blend leaves in each channel.
inline int TextMisses(Driver& d, video::Font font, const std::string& text, std::int64_t left,
                      std::int64_t top, std::uint32_t rgb, int tolerance, std::int64_t wrap = 0) {
  const video::StrImage ref = d.Ctx().MakeStrImage(font, text, wrap > 0, wrap, 255, 255, 255);
  if (!ref.image) return -1;
  const video::Frame& f = EngineProbe::frames(*ref.image).front();
  int covered = 0, misses = 0;
  for (std::int64_t y = 0; y < f.height; ++y) {
    for (std::int64_t x = 0; x < f.width; ++x) {
      if (f.pixels[static_cast<std::size_t>((y * f.width + x) * 4 + 3)] != 255) continue;
      ++covered;
      if (!ColoursNear(d.Pixel(left + x, top + y), rgb, tolerance)) ++misses;
    }
  }
  return covered == 0 ? -1 : misses;
}

}  // namespace talvinor::test

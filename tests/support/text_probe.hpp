#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/core.hpp"
#include "support/driver.hpp"
#include "support/engine_probe.hpp"

namespace talvinor::test {

// How many fully covered pixels of a frame's first `rows` rows, laid with its top-left corner at
// centred (left, top), do not show in the colour 0xRRGGBB that `want` gives for the frame's own
// pixel (its bytes blue, green, red); -1 when those rows cover none. `tolerance` is the rounding
// a blend leaves in each channel.
template <class Want>
int CoveredMisses(const Driver& d, const video::Frame& f, std::int64_t left, std::int64_t top,
                  std::int64_t rows, int tolerance, Want want) {
  int covered = 0, misses = 0;
  for (std::int64_t y = 0; y < std::min(rows, f.height); ++y) {
    for (std::int64_t x = 0; x < f.width; ++x) {
      const std::uint8_t* p = f.pixels.data() + (y * f.width + x) * 4;
      if (p[3] != 255) continue;
      ++covered;
      if (!ColoursNear(d.Pixel(left + x, top + y), want(p), tolerance)) ++misses;
    }
  }
  return covered == 0 ? -1 : misses;
}

// How many fully covered pixels of a text, as `font` renders it (on one line, or wrapped at
// `wrap` pixels as the game wraps it), do not show in the colour 0xRRGGBB with the text's
// top-left corner at centred (left, top); -1 when the text has none. Each stroke is a pixel or
// two wide, so a text one pixel away from its place misses many.
inline int TextMisses(Driver& d, video::Font font, const std::string& text, std::int64_t left,
                      std::int64_t top, std::uint32_t rgb, int tolerance, std::int64_t wrap = 0) {
  const video::StrImage ref = d.Ctx().MakeStrImage(font, text, wrap > 0, wrap, 255, 255, 255);
  if (!ref.image) return -1;
  const video::Frame& f = EngineProbe::frames(*ref.image).front();
  return CoveredMisses(d, f, left, top, f.height, tolerance,
                       [rgb](const std::uint8_t*) { return rgb; });
}

// How many opaque pixels of the first `rows` rows of a picture's first frame do not show in
// their own colour with the picture's top-left corner at centred (left, top): the rows below
// may lie under something drawn later. -1 when those rows hold no opaque pixel.
inline int PictureMisses(const Driver& d, const video::Animage& picture, std::int64_t left,
                         std::int64_t top, std::int64_t rows) {
  const video::Frame& f = EngineProbe::frames(picture).front();
  return CoveredMisses(d, f, left, top, rows, 2, RgbOf);
}

}  // namespace talvinor::test

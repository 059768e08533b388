#pragma once

#include <cstdint>
#include <utility>

#include "core/video/animage.hpp"
#include "support/driver.hpp"
#include "support/engine_probe.hpp"

namespace talvinor::test {

// The colour 0xRRGGBB the game's blend gives for `over` of alpha `alpha` laid on `under`: the
// box behind a text (black) over what was there, the mix of two frames of an animation.
inline std::uint32_t Blended(std::uint32_t under, std::uint32_t over, int alpha) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t u = under >> shift & 0xffu, o = over >> shift & 0xffu;
    const auto a = static_cast<std::uint32_t>(alpha);
    out |= ((u * (256 - a) + o * a) >> 8) << shift;
  }
  return out;
}

// An animation drawn with frame mix shows its current frame and the next mixed by how far it is
// on between them. Over the first `rows` rows of the frame, where both frames are opaque and
// differ by more than a blend's rounding, `shown(x, y)` (0xRRGGBB at the frame's pixel x, y) is
// compared with that mix. Returns {pixels showing it, pixels compared}.
template <class Shown>
std::pair<int, int> FramesMixed(const video::Animage& a, std::int64_t rows, Shown shown) {
  const auto& frames = EngineProbe::frames(a);
  const auto curr = static_cast<std::size_t>(EngineProbe::curr(a));
  const video::Frame& f1 = frames[curr];
  const video::Frame& f2 = frames[(curr + 1) % frames.size()];
  const int weight = static_cast<int>(EngineProbe::fract(a) * 256);
  int mixed = 0, compared = 0;
  for (std::int64_t y = 0; y < rows && y < f1.height; ++y) {
    for (std::int64_t x = 0; x < f1.width; ++x) {
      const std::uint8_t* p1 = f1.pixels.data() + (y * f1.width + x) * 4;
      const std::uint8_t* p2 = f2.pixels.data() + (y * f2.width + x) * 4;
      if (p1[3] != 255 || p2[3] != 255 || ColoursNear(RgbOf(p1), RgbOf(p2), 16)) continue;
      ++compared;
      mixed += ColoursNear(shown(x, y), Blended(RgbOf(p1), RgbOf(p2), weight)) ? 1 : 0;
    }
  }
  return {mixed, compared};
}

}  // namespace talvinor::test

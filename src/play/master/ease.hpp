#pragma once

#include <cstdint>

namespace talvinor::master {

// The easing of the crossfade and of the cubic rotations and fades: 0 at 0, 1/2 at 1/2, 1 at 1.
[[nodiscard]] inline double smoothstep(double p) { return p * ((3 - 2 * p) * p); }

// A fraction 0..1 as the renderer's fade or crossfade level 0..256, truncated.
[[nodiscard]] inline std::int64_t level(double fraction) {
  return static_cast<std::int64_t>(256 * fraction);
}

}  // namespace talvinor::master

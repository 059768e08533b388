/*
 * Gives the colour of the open sky in any direction: a vertical gradient, a sun disc with a wider
 * glow, and, when cloudCover is above 0, a noise cloud layer projected onto a flat plane.
 */
#include "content/scene/sky.hpp"

#include <cmath>

#include "content/scene/march.hpp"

namespace talvinor::content::scene {

Vec3 Sky::operator()(Vec3 dir) const {
  const float up = dir.z;
  Vec3 c = up > 0 ? Mix(horizon, zenith, std::pow(Clamp01(up), 0.6f))
                  : Mix(horizon, ground, Smoothstep(0, 0.25f, -up));
  const float sun = std::max(Dot(dir, sunDir), 0.0f);
  // The power of 900 makes the small bright disc and the power of 12 the broad glow.
  c += sunColour * (std::pow(sun, 900.0f) * 12 + std::pow(sun, 12.0f) * 0.25f);
  if (up > 0.01f && cloudCover > 0) {
    // Clouds on a flat layer above, thinning towards the horizon.
    const float dist = 1.0f / up;
    const Vec3 q{dir.x * dist * 0.6f, dir.y * dist * 0.6f, 0.0f};
    const float n = Fbm3(q + Vec3{0, 0, 3.7f}, 5, 17);
    // With cloudCover 0.5, the noise starts to show at 0.5 and reaches full cover at 0.75.
    const float cover =
        Smoothstep(1 - cloudCover, 1.05f - cloudCover * 0.6f, n) * Smoothstep(0.01f, 0.2f, up);
    const Vec3 lit = cloudColour * (0.75f + 0.5f * std::pow(sun, 4.0f));
    // Cover is capped at 0.85, so some sky always shows through.
    c = Mix(c, lit, cover * 0.85f);
  }
  return c;
}

}  // namespace talvinor::content::scene

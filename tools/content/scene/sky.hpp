#pragma once

#include "content/scene/vec.hpp"

namespace talvinor::content::scene {

// An open sky: a gradient from horizon to zenith, a sun with its glow and soft clouds.
struct Sky {
  Vec3 zenith;
  Vec3 horizon;
  Vec3 ground;  // below the horizon
  Vec3 sunDir;
  Vec3 sunColour;
  float cloudCover = 0.5f;  // 0 clear .. 1 overcast
  Vec3 cloudColour{1, 1, 1};

  Vec3 operator()(Vec3 dir) const;
};

// A fog blend: the colour fades towards fogColour with the distance t.
inline Vec3 Fog(Vec3 colour, Vec3 fogColour, float t, float density) {
  return Mix(fogColour, colour, std::exp(-t * density));
}

}  // namespace talvinor::content::scene

#pragma once

#include "content/scene/vec.hpp"

namespace talvinor::content::scene {

// Equirectangular panorama geometry: 4096 x 2048 texels, row 0 at the zenith, and the
// column x facing the yaw (2048 - x) * 360 / 4096 degrees, yaw growing to the left.
inline constexpr int kPanWidth = 4096;
inline constexpr int kPanHeight = 2048;

// A point of the panorama in texel units (the centre of texel (x, y) is (x + 0.5, y + 0.5)).
struct TexelPoint {
  double u = 0;  // across, in [0, 4096)
  double v = 0;  // down, in [0, 2048]
};

// The unit direction seen at a texel position; u wraps around the full turn.
Vec3 DirectionAt(double u, double v);
// The texel position a direction looks at; u in [0, 4096).
TexelPoint TexelOf(Vec3 dir);
// The direction of a view orientation in degrees (yaw to the left, pitch up).
Vec3 DirectionOfOrient(double yawDeg, double pitchDeg);

}  // namespace talvinor::content::scene

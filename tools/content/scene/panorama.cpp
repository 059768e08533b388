/*
 * Converts between view directions and positions on the equirectangular panorama. DirectionAt maps
 * a texel position to yaw and pitch and then to a direction through DirectionOfOrient, and TexelOf
 * runs that mapping backwards.
 */
#include "content/scene/panorama.hpp"

#include <cmath>
#include <numbers>

namespace talvinor::content::scene {

Vec3 DirectionOfOrient(double yawDeg, double pitchDeg) {
  const double yaw = yawDeg * std::numbers::pi / 180, pitch = pitchDeg * std::numbers::pi / 180;
  // Yaw 0 and pitch 0 give (1, 0, 0); yaw 90 gives (0, 1, 0); pitch 90 gives straight up, (0, 0,
  // 1).
  return {static_cast<float>(std::cos(pitch) * std::cos(yaw)),
          static_cast<float>(std::cos(pitch) * std::sin(yaw)), static_cast<float>(std::sin(pitch))};
}

Vec3 DirectionAt(double u, double v) {
  // u = 2048 faces yaw 0, u = 1024 yaw 90 and u = 0 yaw 180; v = 0 is pitch 90 and v = 1024 the
  // horizon.
  const double yaw = (kPanWidth / 2 - u) * 360.0 / kPanWidth;
  const double pitch = 90.0 - v * 180.0 / kPanHeight;
  return DirectionOfOrient(yaw, pitch);
}

TexelPoint TexelOf(Vec3 dir) {
  const double yaw = std::atan2(double(dir.y), double(dir.x)) * 180 / std::numbers::pi;
  const double len =
      std::sqrt(double(dir.x) * dir.x + double(dir.y) * dir.y + double(dir.z) * dir.z);
  // Pitch comes from z over the length, so dir need not be of unit length.
  const double pitch = std::asin(std::clamp(dir.z / len, -1.0, 1.0)) * 180 / std::numbers::pi;
  // With yaw in (-180, 180], u lies in [0, 4096]; fmod sends 4096 (yaw -180) to 0, and the check
  // below wraps any negative remainder.
  double u = std::fmod(kPanWidth / 2 - yaw * kPanWidth / 360.0, double(kPanWidth));
  if (u < 0) u += kPanWidth;
  return {u, (90.0 - pitch) * kPanHeight / 180.0};
}

}  // namespace talvinor::content::scene

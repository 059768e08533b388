#pragma once

#include <cmath>
#include <cstdint>
#include <utility>

#include "core/video/pan.hpp"

namespace talvinor::core {

// The panorama texel of a direction (phi, theta) in degrees, phi growing to the left as the
// yaw does, so a larger phi is a smaller column. phi = 180 and theta = 90 exactly map to -1,
// which lies in no zone inside the panorama. Multiplied before divided: the exact column
// boundaries of the game's zones depend on it.
[[nodiscard]] inline std::pair<std::int64_t, std::int64_t> dirToPan(double phi, double theta) {
  const double column = std::floor(static_cast<double>(video::kPanWidth) * (phi + 180) / 360);
  const double row = std::floor(static_cast<double>(video::kPanHeight) * (theta + 90) / 180);
  return {video::kPanWidth - 1 - static_cast<std::int64_t>(column),
          video::kPanHeight - 1 - static_cast<std::int64_t>(row)};
}

}  // namespace talvinor::core

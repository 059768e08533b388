#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/low/zeroed.hpp"

namespace talvinor::video {

inline constexpr std::int64_t kPanWidth = 4096;
inline constexpr std::int64_t kPanHeight = 2048;

// A direction of the view space: x forward, y left, z up.
struct RayF {
  double x = 0;
  double y = 0;
  double z = 0;
};

// The panorama buffer: 4096 x 2048 zero texels.
[[nodiscard]] low::ZeroedBytes initPanorama();

// The unit direction of every pixel of the left half of the screen at pitch 0, row by row, for a
// horizontal field of view of fov degrees: appended to `rays`, or as a vector of their own.
void appendBaseRays(std::vector<RayF>& rays, std::int64_t width, std::int64_t height, double fov);
[[nodiscard]] std::vector<RayF> makeBaseRays(std::int64_t width, std::int64_t height, double fov);

// Fills the entries [first, end) of the pitch table of number index (pitch index - 90 degrees)
// from the base rays of the same entries.
void precalcRaysRoutine(std::span<std::uint16_t> table, std::int64_t index,
                        std::span<const RayF> baseRays, std::int64_t first, std::int64_t end);

// Renders the screen rows [first, end) of the panorama for the yaw offset y0.
void drawPanRoutine(std::span<std::uint8_t> pixels, std::int64_t width,
                    std::span<const std::uint8_t> panorama, std::span<const std::uint16_t> table,
                    std::span<const std::int64_t> rowstep, std::span<const std::int64_t> rowsign,
                    std::int64_t y0, std::int64_t first, std::int64_t end);

}  // namespace talvinor::video

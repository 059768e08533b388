/*
 * Draws the screen from the panorama through ray tables. Rays are made for the left half of the
 * screen only; each table tilts them by one pitch and stores a 16-bit longitude and 15-bit
 * latitude pair per ray. Each row's right half walks the same pairs backwards. precalcRays must
 * run before DrawPan, which splits rows among the workers.
 */
#include "core/video/pan.hpp"

#include <cmath>
#include <numbers>

#include "core/video/panfilter.hpp"
#include "core/video/raytables.hpp"
#include "core/video/video.hpp"
#include "core/video/workers.hpp"

namespace talvinor::video {

namespace {

constexpr std::int64_t kNumTables = RayTables::kCount;
constexpr double kRadPerDeg = 0.017453292519943295;

}  // namespace

// k spreads tan(fov/2) over half the width: with width 640 and fov 90, k is 1/320 and column 0
// gets y = 1, a ray 45 degrees left of the forward x axis; row 0 points up.
void appendBaseRays(std::vector<RayF>& rays, std::int64_t width, std::int64_t height, double fov) {
  const std::int64_t half = width / 2;
  const double k = 2.0 * std::tan(fov * kRadPerDeg * 0.5) / static_cast<double>(width);
  for (std::int64_t r = 0; r < height; ++r) {
    for (std::int64_t c = 0; c < half; ++c) {
      const double x = 1.0;
      const double y = static_cast<double>(half - c) * k;
      const double z = -(static_cast<double>(r) - 0.5 * static_cast<double>(height)) * k;
      const double len = std::sqrt(x * x + y * y + z * z);
      rays.push_back({x / len, y / len, z / len});
    }
  }
}

std::vector<RayF> makeBaseRays(std::int64_t width, std::int64_t height, double fov) {
  std::vector<RayF> rays;
  rays.reserve(static_cast<size_t>(width / 2 * height));
  appendBaseRays(rays, width, height, fov);
  return rays;
}

low::ZeroedBytes initPanorama() {
  return low::ZeroedBytes(static_cast<size_t>(kPanWidth * kPanHeight * 4));
}

void precalcRaysRoutine(std::span<std::uint16_t> table, std::int64_t index,
                        std::span<const RayF> baseRays, std::int64_t first, std::int64_t end) {
  // Index i tilts the rays by (i/180 - 0.5) pi about the y axis: index 0 is -90 degrees, 90 is
  // level. A full turn of longitude spans 65536 values of U; latitude spans 32768 of V, stored
  // reversed.
  const double a = (static_cast<double>(index) / 180.0 + (-0.5)) * std::numbers::pi;
  const double c = std::cos(a);
  const double s = std::sin(a);
  for (auto n = static_cast<size_t>(first); n < static_cast<size_t>(end); ++n) {
    const RayF& ray = baseRays[n];
    const double X = ray.x * c - ray.z * s;
    const double Y = ray.y;
    const double Z = ray.x * s + ray.z * c;
    const double lon = std::atan2(Y, X);
    const double lat = std::asin(Z);
    const auto U =
        static_cast<std::int64_t>(std::floor(65536.0 * ((0.5 * lon) / std::numbers::pi)));
    const auto V = static_cast<std::int64_t>(std::floor(32768.0 * (lat / std::numbers::pi + 0.5)));
    table[2 * n] = static_cast<std::uint16_t>(U & 0xFFFF);
    table[2 * n + 1] = static_cast<std::uint16_t>((32767 - V) & 0x7FFF);
  }
}

void drawPanRoutine(std::span<std::uint8_t> pixels, std::int64_t width,
                    std::span<const std::uint8_t> panorama, std::span<const std::uint16_t> table,
                    std::span<const std::int64_t> rowstep, std::span<const std::int64_t> rowsign,
                    std::int64_t y0, std::int64_t first, std::int64_t end) {
  const std::int64_t half = width / 2;
  // Both ends of a row are drawn in whole blocks where the processor has the vector instructions
  // for them; the rest of the row is walked pixel by pixel with the step and sign tables.
  const std::int64_t blocks = panfilter::hasBlocks() ? half / panfilter::kBlock : 0;
  const std::int64_t firstWalked = blocks * panfilter::kBlock;
  const auto base = static_cast<std::uint32_t>(32768 - y0);
  for (std::int64_t y = first; y < end; ++y) {
    std::uint8_t* row = pixels.data() + y * width * 4;
    const std::uint16_t* entries = table.data() + half * y * 2;
    if (blocks > 0) panfilter::drawBlocks(row, width, panorama.data(), entries, blocks, base);
    // With the step table a row's pairs are read forward, then backward: for width 8 and no
    // blocks, pos runs 0, 2, 4, 6, 6, 4, 2, 0, so column 7 reuses column 0's pair.
    std::int64_t pos = firstWalked * 2;
    for (std::int64_t x = firstWalked; x < width - firstWalked; ++x) {
      panfilter::drawPixel(row + x * 4, panorama.data(), entries + pos, base,
                           static_cast<std::uint32_t>(rowsign[static_cast<size_t>(x)]));
      pos += rowstep[static_cast<size_t>(x)];
    }
  }
}

Error Context::precalcRays() {
  auto reserved = RayTables::Reserve(width, height, panFOV);
  if (!reserved) return reserved.error();
  rays = std::move(*reserved);

  const std::int64_t half = width / 2;
  raysrowstep.assign(static_cast<size_t>(width), 0);
  raysrowsign.assign(static_cast<size_t>(width), 0);
  for (std::int64_t c = 0; c < width; ++c) {
    // At the last left column the step is 0, so the first right column rereads that column's pair.
    raysrowstep[static_cast<size_t>(c)] = c < half - 1 ? 2 : (c == half - 1 ? 0 : -2);
    raysrowsign[static_cast<size_t>(c)] = c < half ? 1 : -1;
  }
  return {};
}

void Context::DrawPan(double yaw, double pitch) {
  if (drawlock) return;
  // A pitch beyond straight up or down keeps the nearest end table.
  double index = std::floor(((90.0 + pitch) * 180.0) / 180.0);
  if (!(index >= 0.0)) index = 0.0;
  if (index > kNumTables - 1) index = kNumTables - 1;
  // Only the low 16 bits of the offset matter; reducing it keeps any finite yaw in range.
  double turn = std::fmod(std::floor(65536.0 * (yaw / 360.0)), 65536.0);
  // fmod of an infinite yaw is NaN, which must not reach the integer cast; a yaw of 90 gives
  // 16384, a quarter turn.
  if (!std::isfinite(turn)) turn = 0.0;
  const auto y0 = static_cast<std::int64_t>(turn);
  const std::span<const std::uint16_t> table =
      rays->Built(static_cast<std::int64_t>(index), *workers);
  const std::int64_t n = workers->Count();
  // Worker i draws rows i*height/n up to (i+1)*height/n: 480 rows on 4 workers give bands 0-120,
  // 120-240 and so on, meeting without gaps.
  auto job = [&](std::int64_t i) {
    drawPanRoutine(pixels, width, panorama, table, raysrowstep, raysrowsign, y0, i * height / n,
                   (i + 1) * height / n);
  };
  workers->Run(job);
}

}  // namespace talvinor::video

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace talvinor::world {

// Covers the points (X, Y) with x <= X < x + w and y <= Y < y + h.
class rect {
 public:
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int64_t w = 0;
  std::int64_t h = 0;
};

// An interactive area: panorama texels (tested at the cursor direction) or centred screen
// coordinates (tested at the cursor), depending on which test the location uses. Nothing wraps
// at the panorama's seam: an area across it is written as two rectangles.
class Zone {
 public:
  std::vector<rect> rects;

  [[nodiscard]] bool Has(std::int64_t X, std::int64_t Y) const;
};

using ZoneRef = std::shared_ptr<Zone>;

}  // namespace talvinor::world

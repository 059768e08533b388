#pragma once

#include <cstdint>
#include <memory>

#include "core/video/animage.hpp"

namespace talvinor::world {

// An animated image fixed at the position of its top-left corner: panorama texels when it is
// stamped into the panorama, centred screen coordinates when it is drawn on the screen.
class Piece {
 public:
  std::int64_t x = 0;
  std::int64_t y = 0;
  video::AnimageRef animage;

  // Restarts the animation from frame 0 at `start` (clock milliseconds).
  void Run(double rate, std::int64_t start, std::int64_t repeats);
};

using PieceRef = std::shared_ptr<Piece>;

}  // namespace talvinor::world

#pragma once

#include <cstdint>

#include "core/world/piece.hpp"
#include "core/world/zone.hpp"
#include "play/master/master.hpp"

namespace talvinor::toweroom {

// The door out onto the roof. Closed, it shows its label in fixed look, describes itself on the
// secondary button and opens on the primary one (whatever is in hand): a passive second of
// animation with a creak, after which it stays open for good. Open, it is the exit to the roof
// for an empty hand.
class Doormaster final : public master::Master {
 public:
  void Do() override;

 private:
  // Loads the opening animation, the open door and the door's zone (the first error is
  // returned), and paints the open door into the panorama when it was opened before.
  [[nodiscard]] Error Prepare() override;
  // Stamps the running animation, and ends the opening once its time has come.
  void advanceOpening();
  void beginOpening();

  world::PieceRef pdoor;         // the opening, frame by frame
  world::PieceRef pdoor_opened;  // the open door, still; same place as pdoor
  world::ZoneRef zdoor;          // the door, closed or open
  bool opening = false;
  std::int64_t openEndTime = 0;  // game clock, milliseconds
};

}  // namespace talvinor::toweroom

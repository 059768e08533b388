#pragma once

#include "core/world/zone.hpp"
#include "play/master/master.hpp"

namespace talvinor::toweroof {

// The way down, which leads into the ending instead: a click turns the view to the sky, then
// the picture fades to black over the last sounds and the credits follow.
class Exitsmaster final : public master::Master {
 public:
  void Do() override;

 private:
  [[nodiscard]] Error Prepare() override;
  void startEnding();
  void followEnding();

  world::ZoneRef exitRoom;
};

}  // namespace talvinor::toweroof

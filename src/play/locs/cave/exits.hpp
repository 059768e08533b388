#pragma once

#include "core/world/zone.hpp"
#include "play/master/master.hpp"

namespace talvinor::cave {

// One working way out at a time: back up to the sponge, or, once the troop has the drawing,
// through the holes into the void to the tower room.
class Exitsmaster final : public master::Master {
 public:
  void Do() override;

 private:
  [[nodiscard]] Error Prepare() override;

  world::ZoneRef exitSponge;
  world::ZoneRef exitVoid;
};

}  // namespace talvinor::cave

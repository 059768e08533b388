#pragma once

#include "core/world/zone.hpp"
#include "play/master/master.hpp"

namespace talvinor::sponge {

// The two ways out: down into the cave, and a zoom into the painting of the square.
class Exitsmaster final : public master::Master {
 public:
  void Do() override;

 private:
  [[nodiscard]] Error Prepare() override;

  world::ZoneRef exitCave;
  world::ZoneRef exitWimpfen;
};

}  // namespace talvinor::sponge

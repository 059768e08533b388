#pragma once

#include "core/world/piece.hpp"
#include "core/world/zone.hpp"
#include "play/master/master.hpp"

namespace talvinor::sponge {

// The colour well: an endless swirl painted into the panorama that turns the vase into the
// stone head once, and stands still from then on.
class Wellmaster final : public master::Master {
 public:
  void Do() override;

 private:
  [[nodiscard]] Error Prepare() override;
  void act();

  world::PieceRef pwell;
  world::ZoneRef zwell;
};

}  // namespace talvinor::sponge

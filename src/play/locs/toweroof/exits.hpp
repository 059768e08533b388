#pragma once

#include "core/world/zone.hpp"
#include "play/master/master.hpp"

namespace talvinor::toweroof {

// The way down, which leads into the ending instead: a click turns the view to the sky, then
// the picture fades to black over the last sounds and the credits follow.
class Exitsmaster final : public master::Master {
 public:
  [[nodiscard]] Error Start(core::Context& ctx, state::States& st) override;
  void Do() override;
  void Stop() override {}

 private:
  void startEnding();
  void followEnding();

  core::Context* ctx = nullptr;
  state::States* st = nullptr;
  world::ZoneRef exitRoom;
};

}  // namespace talvinor::toweroof

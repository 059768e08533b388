#pragma once

#include "core/world/zone.hpp"
#include "play/master/master.hpp"

namespace talvinor::cave {

// One working way out at a time: back up to the sponge, or, once the troop has the drawing,
// through the holes into the void to the tower room.
class Exitsmaster final : public master::Master {
 public:
  [[nodiscard]] Error Start(core::Context& ctx, state::States& st) override;
  void Do() override;
  void Stop() override {}

 private:
  core::Context* ctx = nullptr;
  state::States* st = nullptr;
  world::ZoneRef exitSponge;
  world::ZoneRef exitVoid;
};

}  // namespace talvinor::cave

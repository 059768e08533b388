#pragma once

#include "core/world/zone.hpp"
#include "play/master/master.hpp"

namespace talvinor::sponge {

// The two ways out: down into the cave, and a zoom into the painting of the square.
class Exitsmaster final : public master::Master {
 public:
  [[nodiscard]] Error Start(core::Context& ctx, state::States& st) override;
  void Do() override;
  void Stop() override {}

 private:
  core::Context* ctx = nullptr;
  state::States* st = nullptr;
  world::ZoneRef exitCave;
  world::ZoneRef exitWimpfen;
};

}  // namespace talvinor::sponge

#pragma once

#include "core/world/zone.hpp"
#include "play/master/master.hpp"

namespace talvinor::toweroom {

// The book on the lectern: in fixed look it shows its label with the read cursor, describes
// itself on the secondary button and opens its seven pages on the primary one. It ignores the
// item in hand, which stays there.
class Bookmaster final : public master::Master {
 public:
  void Do() override;
  // Loads the book's zone; its error is returned.
  [[nodiscard]] Error Start(core::Context& ctx, state::States& st) override;
  void Stop() override {}

 private:
  core::Context* ctx = nullptr;
  state::States* st = nullptr;
  world::ZoneRef zbook;
};

}  // namespace talvinor::toweroom

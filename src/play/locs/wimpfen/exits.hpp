#pragma once

#include "play/master/master.hpp"

namespace talvinor::wimpfen {

// The way back out of the picture: the whole screen edge, with the zoom-out cursor, leads to
// "sponge" when nothing is in hand.
class Exitsmaster final : public master::Master {
 public:
  [[nodiscard]] Error Start(core::Context& c, state::States& s) override;
  void Do() override;
  void Stop() override {}

 private:
  core::Context* ctx = nullptr;
  state::States* st = nullptr;
};

}  // namespace talvinor::wimpfen

#pragma once

#include "play/master/master.hpp"

namespace talvinor::master {

// Tab or the middle button switch between free and fixed look; I or a wheel step open the
// inventory from fixed look. Every switch empties the hand.
class Lookmode final : public Master {
 public:
  void Do() override;
  [[nodiscard]] Error Start(core::Context& ctx, state::States& st) override;
  void Stop() override {}

 private:
  core::Context* ctx = nullptr;
  state::States* st = nullptr;
};

}  // namespace talvinor::master

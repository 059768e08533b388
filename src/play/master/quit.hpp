#pragma once

#include "play/master/master.hpp"

namespace talvinor::master {

// F10 ends the game from every mode; Escape leaves for the main menu from free or fixed look.
class Quit final : public Master {
 public:
  void Do() override;
  [[nodiscard]] Error Start(core::Context& ctx, state::States& st) override;
  void Stop() override {}

 private:
  core::Context* ctx = nullptr;
  state::States* st = nullptr;
};

}  // namespace talvinor::master

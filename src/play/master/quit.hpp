#pragma once

#include "play/master/master.hpp"

namespace talvinor::master {

// F10 ends the game from every mode; Escape leaves for the main menu from free or fixed look.
class Quit final : public Master {
 public:
  void Do() override;
};

}  // namespace talvinor::master

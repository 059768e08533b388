#pragma once

#include "play/master/master.hpp"

namespace talvinor::master {

// Tab or the middle button switch between free and fixed look; I or a wheel step open the
// inventory from fixed look. Every switch empties the hand.
class Lookmode final : public Master {
 public:
  void Do() override;
};

}  // namespace talvinor::master

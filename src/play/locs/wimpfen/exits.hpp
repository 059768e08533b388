#pragma once

#include "play/master/master.hpp"

namespace talvinor::wimpfen {

// The way back out of the picture: the whole screen edge, with the zoom-out cursor, leads to
// "sponge" when nothing is in hand.
class Exitsmaster final : public master::Master {
 public:
  void Do() override;
};

}  // namespace talvinor::wimpfen

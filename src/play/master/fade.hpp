#pragma once

#include <cstdint>

#include "play/master/master.hpp"

namespace talvinor::master {

// Carries out the fade request of the game state: fades the presented picture from black or
// towards black over the request's duration, then switches the fade off and raises the
// request's done flag once.
class Fade final : public Master {
 public:
  void Do() override;

 private:
  bool doing = false;
  std::int64_t start = 0;
};

}  // namespace talvinor::master

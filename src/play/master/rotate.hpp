#pragma once

#include <cstdint>

#include "play/master/master.hpp"

namespace talvinor::master {

// Carries out the rotation request of the game state: turns the view from where it stands to the
// target over the request's duration, then raises the request's done flag once.
class Rotate final : public Master {
 public:
  void Do() override;

 private:
  bool doing = false;
  std::int64_t start = 0;
  double yaw0 = 0;
  double pitch0 = 0;
};

}  // namespace talvinor::master

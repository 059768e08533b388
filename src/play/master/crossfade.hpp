#pragma once

#include <cstdint>

#include "play/master/master.hpp"

namespace talvinor::master {

// Blends the presented picture from the previous location's screenshot to the new picture over
// the location's first 500 milliseconds.
class Crossfade final : public Master {
 public:
  static constexpr std::int64_t kDuration = 500;  // milliseconds

  void Do() override;
  // Switches an unfinished crossfade off, so that whatever follows is not mixed.
  void Stop() override;

 private:
  // Takes the location's start time from the clock.
  [[nodiscard]] Error Prepare() override;

  std::int64_t start = 0;
  bool done = false;
};

}  // namespace talvinor::master

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "play/master/master.hpp"

namespace talvinor::master {

// T switches an overlay in the top-left corner: the frame rate, and in a panorama location the
// view orientation, the direction under the pointer (fixed look only) and the render workers.
class Telemetry final : public Master {
 public:
  void Do() override;

  // The overlay's lines for the current state, top to bottom; none while it is off.
  [[nodiscard]] std::vector<std::string> Lines() const;

 private:
  [[nodiscard]] Error Prepare() override;

  std::int64_t fh = 0;  // line height of the overlay's font
  bool show = false;
};

}  // namespace talvinor::master

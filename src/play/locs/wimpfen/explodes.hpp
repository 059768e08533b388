#pragma once

#include "core/world/zone.hpp"
#include "play/master/master.hpp"

namespace talvinor::wimpfen {

// Two places of the picture that only name themselves under the pointer: the fountain and the
// town hall. Clicks there are left to the common masters.
class Explodesmaster final : public master::Master {
 public:
  void Do() override;

 private:
  [[nodiscard]] Error Prepare() override;

  world::ZoneRef expl1;  // none when its file failed to load: never under the pointer
  world::ZoneRef expl2;
};

}  // namespace talvinor::wimpfen

#pragma once

#include "core/audio/audio.hpp"
#include "play/master/master.hpp"

namespace talvinor::wimpfen {

// The square's music and sound loop: a busy crowd until the troop has taken the drawing, a
// quieter yard and other music from then on, switched in the very pass the story moves on.
class Ambientmaster final : public master::Master {
 public:
  void Do() override;

 private:
  [[nodiscard]] Error Prepare() override;

  bool troopTakenDraw = false;  // the story flag the ambience was last set for
  audio::SoundRef crowdloop;
  audio::SoundRef yardloop;
};

}  // namespace talvinor::wimpfen

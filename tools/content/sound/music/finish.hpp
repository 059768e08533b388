#pragma once

#include "content/sound/reverb.hpp"
#include "content/sound/signal.hpp"

namespace talvinor::content::sound {

// The last steps of every piece of music: the room, no offset, a common loudness.
Stereo FinishLoop(const Stereo& dry, const ReverbParams& room);
Stereo FinishOnce(const Stereo& dry, const ReverbParams& room, double fadeOut);

}  // namespace talvinor::content::sound

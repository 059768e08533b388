#pragma once

#include "content/sound/reverb.hpp"
#include "content/sound/signal.hpp"

namespace talvinor::content::sound {

// The last steps of every piece of music: the room, no offset, and the loudness all the music of
// the game shares.
Stereo FinishLoop(const Stereo& dry, const ReverbParams& room);
// The same for a short sting, played once as a sound effect: brought to a common peak, faded out.
Stereo FinishOnce(const Stereo& dry, const ReverbParams& room, double fadeOut);

}  // namespace talvinor::content::sound

#pragma once

#include "content/sound/signal.hpp"
#include "core/error.hpp"

namespace talvinor::content::sound {

// The music, stereo. The two menu pieces are loops: their end flows into their start.

// The main menu: slow, floating, in D minor; a pad, glassy bells and a flute.
Result<Stereo> Ethermood();
// The credits: warm and walking, in G major; plucked strings, bass, soft drums and a flute.
Result<Stereo> Stfoland();

// The two logo stings of the intro: the game's (a rising bell figure over a swelling chord)
// and the producer's (a short brass fanfare).
Result<Stereo> GameSting();
Result<Stereo> ProducerSting();

}  // namespace talvinor::content::sound

#pragma once

#include "content/sound/signal.hpp"
#include "core/error.hpp"

namespace talvinor::content::sound {

// The music, stereo. The two menu pieces are loops: their end flows into their start.

// The main menu: slow, floating, in D minor; a pad, glassy bells and a flute.
Result<Stereo> Ethermood();
// The credits: warm and walking, in G major; plucked strings, bass, soft drums and a flute.
Result<Stereo> Stfoland();

// The locations' music, each a loop.
// The sponge and the cave: a dreamy waltz in A minor; harp, flute, bass and glass bells.
Result<Stereo> Danses();
// The cave once the troop has the drawing: slow and bleak, in F minor; a dark pad, a tolling
// bell, a bass and a lonely low flute.
Result<Stereo> November();
// The sunny square: a bright keyboard sonata in C major; a harpsichord's two hands.
Result<Stereo> SonataK132();
// The square in uproar: a jumbled, hopping tune in F major; brass stabs, wooden bells,
// plucked bass and drums.
Result<Stereo> Galimathias();
// The tower: warm and sunlit, in A minor with a Spanish turn; guitar, flute, pad and bass.
Result<Stereo> IslaDelSol();

// The two logo stings of the intro: the game's (a rising bell figure over a swelling chord)
// and the producer's (a short brass fanfare).
Result<Stereo> GameSting();
Result<Stereo> ProducerSting();

}  // namespace talvinor::content::sound

#pragma once

#include "content/sound/score.hpp"

namespace talvinor::content::sound {

// The voices the music is played with. Each returns the note's samples, including whatever
// rings on after the note is released.

// Warm, slowly breathing chord pad: detuned saws under a moving low-pass.
Mono Pad(const PlayedNote& note);
// Bell or glass: frequency modulation with an inharmonic ratio and a falling brightness.
Mono Bell(const PlayedNote& note, double ratio, double index, double ring);
// Plucked string (a noise burst in a tuned, damped delay loop).
Mono Pluck(const PlayedNote& note, double brightness);
// Round bass: a triangle and a sine, softly filtered.
Mono Bass(const PlayedNote& note);
// Breathy, flute-like melody voice with a vibrato that grows in.
Mono Flute(const PlayedNote& note);
// Brassy swell: saws under a low-pass that opens with the note.
Mono Brass(const PlayedNote& note);
// Soft drums: a kick (falling sine) and a brushed hat (filtered noise).
Mono Kick(const PlayedNote& note);
Mono Hat(const PlayedNote& note);

}  // namespace talvinor::content::sound

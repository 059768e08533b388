#pragma once

#include "content/sound/signal.hpp"

namespace talvinor::content::sound {

struct ReverbParams {
  double room = 0.8;     // 0..1: how long the tail lasts
  double damping = 0.4;  // 0..1: how fast the highs of the tail fade
  double wet = 0.3;      // level of the reverberated sound
  double dry = 1.0;      // level of the direct sound
};

// A room made of parallel damped comb filters followed by all-pass diffusers, with slightly
// different delays on the two sides for width.
Stereo Reverb(const Stereo& in, const ReverbParams& params);

// The same for a piece that repeats endlessly: the tail of its end rings on into its start,
// as it does when the piece loops, so the repeat point carries no break in the reverb.
Stereo ReverbLoop(const Stereo& in, const ReverbParams& params);

// A mono sound in a room, returned as mono (the average of both sides), with `tail` seconds
// added at the end for the reverb to die away.
Mono ReverbMono(const Mono& in, const ReverbParams& params, double tail);

}  // namespace talvinor::content::sound

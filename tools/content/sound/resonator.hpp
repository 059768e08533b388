#pragma once

#include <span>

#include "content/sound/signal.hpp"

namespace talvinor::content::sound {

// One ringing mode of a struck object: its pitch, its loudness and how fast it dies away.
struct Mode {
  double freq;   // Hz
  float amp;     // relative loudness
  double decay;  // seconds to fall to 1/e
};

// The ring of a struck object (metal, glass, wood) as the sum of its decaying modes,
// `seconds` long. Every mode starts as a sine from 0, so the strike itself makes no click:
// add a short noise burst where the hit should be heard.
Mono Strike(std::span<const Mode> modes, double seconds);

}  // namespace talvinor::content::sound

#pragma once

#include <cstdint>

#include "content/sound/signal.hpp"

namespace talvinor::content::sound {

// White noise through a band-pass around `centre` Hz (q: narrowness), `seconds` long.
Mono BandNoise(uint64_t seed, double seconds, double centre, double q);

// A hit, tick or crackle: band-passed noise with an instant start and an exponential fall.
Mono Click(uint64_t seed, double centre, double q, double decay);

}  // namespace talvinor::content::sound

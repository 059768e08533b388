/*
 * Makes seeded noise sounds: white noise from the seeded generator is band-passed sample by
 * sample, and a click is such noise shaped by a falling envelope.
 */
#include "content/sound/noise.hpp"

#include "content/sound/envelope.hpp"
#include "content/sound/filter.hpp"
#include "content/sound/random.hpp"

namespace talvinor::content::sound {

Mono BandNoise(uint64_t seed, double seconds, double centre, double q) {
  Mono out(Samples(seconds));
  Rng rng(seed);
  Svf filter(centre, q);
  for (float& s : out) s = filter.Process(rng.Noise()).band;
  return out;
}

Mono Click(uint64_t seed, double centre, double q, double decay) {
  // The noise lasts six times `decay`, e.g. 0.3 s for a decay of 0.05.
  Mono out = BandNoise(seed, decay * 6.0, centre, q);
  for (size_t i = 0; i < out.size(); ++i) out[i] *= Decay(static_cast<double>(i) / kRate, decay);
  return out;
}

}  // namespace talvinor::content::sound

#include <cmath>
#include <utility>

#include "content/sound/effects/effects.hpp"
#include "content/sound/envelope.hpp"
#include "content/sound/filter.hpp"
#include "content/sound/mix.hpp"
#include "content/sound/noise.hpp"
#include "content/sound/random.hpp"
#include "content/sound/resonator.hpp"
#include "content/sound/reverb.hpp"

namespace talvinor::content::sound {

Mono DoorOpen() {
  // The latch clacks, then the old hinge creaks as the heavy door swings: the hinge sticks
  // and slips, each slip a tiny knock that sets the door's wood ringing. The slips come
  // faster as the door gathers speed and slow again as it stops.
  constexpr double kCreak = 1.6;
  Mono out(Samples(2.6));
  Rng rng(601);
  const Mode latch[] = {{1400.0, 1.0f, 0.03}, {3100.0, 0.6f, 0.02}, {520.0, 0.5f, 0.05}};
  Add(out, Strike(latch, 0.25), Samples(0.01), 0.5f);
  Add(out, Click(rng.Next(), 2500.0, 1.0, 0.004), Samples(0.01), 0.8f);

  Svf body1(420.0, 10.0), body2(980.0, 12.0), body3(2100.0, 14.0);
  const size_t from = Samples(0.15);
  double phase = 0.0;
  for (size_t i = 0; i < Samples(kCreak); ++i) {
    const double p = static_cast<double>(i) / Samples(kCreak);
    const double rate = 25.0 + 90.0 * std::sin(kPi * std::pow(p, 0.7)) + 8.0 * rng.Noise();
    phase += rate / kRate;
    float slip = 0.0f;
    if (phase >= 1.0) {
      phase -= 1.0;
      slip = static_cast<float>(rng.Range(0.6, 1.0));
    }
    const float ring = body1.Process(slip).band + 0.7f * body2.Process(slip).band +
                       0.4f * body3.Process(slip).band;
    const float swell = static_cast<float>(std::sin(kPi * std::min(1.0, p * 1.1)));
    out[from + i] += 2.5f * ring * swell;
  }
  // The air the door pushes, and the low knock as it comes to rest against its stop.
  Mono air = BandNoise(rng.Next(), kCreak, 300.0, 0.7);
  for (size_t i = 0; i < air.size(); ++i)
    air[i] *= 0.15f * static_cast<float>(std::sin(kPi * static_cast<double>(i) / air.size()));
  Add(out, air, from);
  const Mode stop[] = {{95.0, 1.0f, 0.12}, {230.0, 0.5f, 0.06}};
  Add(out, Strike(stop, 0.6), from + Samples(kCreak), 0.6f);
  out = ReverbMono(out, {.room = 0.7, .damping = 0.45, .wet = 0.3, .dry = 1.0}, 0.5);
  FinishEffect(out, 0.15, 0.75f);
  return out;
}

}  // namespace talvinor::content::sound

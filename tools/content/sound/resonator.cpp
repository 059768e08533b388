#include "content/sound/resonator.hpp"

#include <algorithm>
#include <cmath>

#include "content/sound/mix.hpp"

namespace talvinor::content::sound {

Mono Strike(std::span<const Mode> modes, double seconds) {
  Mono out(Samples(seconds), 0.0f);
  for (const Mode& mode : modes) {
    if (mode.freq >= 0.45 * kRate) continue;
    // A decaying phasor: one complex multiply per sample instead of a sine and an exp.
    const double step = 2.0 * kPi * mode.freq / kRate;
    const double shrink = std::exp(-1.0 / (mode.decay * kRate));
    const double c = std::cos(step) * shrink, s = std::sin(step) * shrink;
    double re = mode.amp, im = 0.0;
    for (float& sample : out) {
      sample += static_cast<float>(im);
      const double nextRe = re * c - im * s;
      im = re * s + im * c;
      re = nextRe;
    }
  }
  // The ring is cut after `seconds`: fade its last moments so the cut makes no click.
  FadeEdges(out, 0.0, std::min(0.03, seconds / 4.0));
  return out;
}

}  // namespace talvinor::content::sound

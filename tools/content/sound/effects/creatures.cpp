#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "content/sound/ambience/speech.hpp"
#include "content/sound/effects/effects.hpp"
#include "content/sound/filter.hpp"
#include "content/sound/mix.hpp"
#include "content/sound/oscillator.hpp"
#include "content/sound/random.hpp"
#include "content/sound/reverb.hpp"

namespace talvinor::content::sound {

Mono Buzzlet() {
  // A small fly circling close by: a bright buzz of wingbeats whose pitch and loudness swing
  // as it comes near and goes away (its motion bends the pitch up when it approaches).
  constexpr double kSeconds = 2.6;
  Mono out(Samples(kSeconds));
  Rng rng(701);
  Oscillator wings(Wave::Saw), flutter(Wave::Sine);
  Svf body(1800.0, 1.2);
  OnePole jitter(OnePole::Kind::LowPass, 8.0);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double p = t / kSeconds;
    const double near = 0.5 + 0.5 * std::sin(2.0 * kPi * 1.3 * t);  // circling
    const double approach = std::cos(2.0 * kPi * 1.3 * t);          // speed towards us
    const double f = 240.0 * (1.0 + 0.06 * approach + 0.3 * jitter.Process(rng.Noise()));
    const float buzz = body.Process(wings.Next(f)).band * (0.85f + 0.15f * flutter.Next(f / 2));
    const double swell = std::sin(kPi * std::min(1.0, p * 1.05));  // in from afar, off again
    out[i] = buzz * static_cast<float>((0.25 + 0.75 * near) * swell);
  }
  FinishEffect(out, 0.1, 0.6f);
  return out;
}

Mono Crow() {
  // Three harsh caws: a rough, nasal voice, each caw falling in pitch, the last the longest,
  // echoing over open land.
  Mono out(Samples(2.2));
  Rng rng(702);
  const double starts[] = {0.02, 0.45, 0.88};
  const double lengths[] = {0.3, 0.3, 0.42};
  for (int k = 0; k < 3; ++k) {
    Mono caw(Samples(lengths[k]));
    Oscillator throat(Wave::Saw, rng.Uniform()), rasp(Wave::Sine);
    Svf nose(1300.0, 3.0), beak(2400.0, 4.0);
    for (size_t i = 0; i < caw.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double p = t / lengths[k];
      const double f = 520.0 * (1.1 - 0.25 * p) * (1.0 + 0.05 * rng.Noise());
      // The rasp: the voice shakes at a low rate, which makes it rough rather than clean.
      const double rough = 0.6 + 0.4 * rasp.Next(75.0);
      const double s = std::tanh(3.0 * throat.Next(f) * rough) + 0.25 * rng.Noise();
      const float src = static_cast<float>(s);
      const double shape = std::min(1.0, t / 0.02) * std::pow(1.0 - p, 0.5);
      caw[i] = (nose.Process(src).band + 0.7f * beak.Process(src).band) * static_cast<float>(shape);
    }
    Add(out, caw, Samples(starts[k]), k == 2 ? 1.0f : 0.85f);
  }
  out = ReverbMono(out, {.room = 0.7, .damping = 0.5, .wet = 0.3, .dry = 1.0}, 0.8);
  FinishEffect(out, 0.2, 0.7f);
  return out;
}

Mono Weep() {
  // Quiet sobbing: shaky, catching breaths in, then a wavering, falling "uh-uh-huh" out.
  Rng rng(703);
  std::vector<Syllable> sobs;
  double t = 0.05;
  for (int round = 0; round < 2; ++round) {
    // The breath in, caught twice or thrice.
    for (int k = 0; k < 3; ++k) {
      sobs.push_back({.start = t,
                      .seconds = 0.14,
                      .pitchFrom = 500,
                      .pitchTo = 560,
                      .f1From = 400,
                      .f1To = 350,
                      .f2From = 1900,
                      .f2To = 2100,
                      .level = 0.45f,
                      .breath = 0.95f,
                      .attack = 0.03});
      t += 0.17;
    }
    t += 0.1;
    // The crying out: a few falling, trembling syllables.
    const double pitch = rng.Range(330.0, 380.0);
    for (int k = 0; k < 4; ++k) {
      const double length = k == 3 ? 0.8 : 0.22;
      sobs.push_back({.start = t,
                      .seconds = length,
                      .pitchFrom = pitch * (1.0 - 0.05 * k),
                      .pitchTo = pitch * (0.85 - 0.05 * k),
                      .f1From = 620,
                      .f1To = 560,
                      .f2From = 1150,
                      .f2To = 1000,
                      .level = k == 3 ? 0.9f : 0.75f,
                      .breath = 0.4f,
                      .attack = 0.04,
                      .vibrato = 0.035,
                      .vibratoHz = 7.0});
      t += length + 0.08;
    }
    t += 0.35;
  }
  Mono out = Utter(sobs, t + 0.2, rng.Next());
  out = ReverbMono(out, {.room = 0.5, .damping = 0.5, .wet = 0.2, .dry = 1.0}, 0.4);
  FinishEffect(out, 0.2, 0.65f);
  return out;
}

}  // namespace talvinor::content::sound

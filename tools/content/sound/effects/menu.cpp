#include <algorithm>
#include <cmath>

#include "content/sound/effects/effects.hpp"
#include "content/sound/envelope.hpp"
#include "content/sound/filter.hpp"
#include "content/sound/mix.hpp"
#include "content/sound/noise.hpp"
#include "content/sound/oscillator.hpp"
#include "content/sound/random.hpp"
#include "content/sound/resonator.hpp"
#include "content/sound/reverb.hpp"

namespace talvinor::content::sound {

namespace {

double timeOf(size_t i) { return static_cast<double>(i) / kRate; }

}  // namespace

Mono ClockTick(bool tock) {
  // The escapement's click and the short ring of the clock's case; the tock is lower.
  const double pitch = tock ? 0.7 : 1.0;
  const Mode modes[] = {
      {2300.0 * pitch, 1.0f, 0.012}, {3900.0 * pitch, 0.6f, 0.008}, {1100.0 * pitch, 0.4f, 0.02}};
  Mono out = Strike(modes, 0.1);
  Add(out, Click(tock ? 52 : 51, 4500.0 * pitch, 1.2, 0.0015), 0, 1.5f);
  out = ReverbMono(out, {.room = 0.2, .damping = 0.6, .wet = 0.12, .dry = 1.0}, 0.06);
  FinishEffect(out, 0.02, 0.6f);
  return out;
}

Mono WaterDrop() {
  // A drop hitting water rings like the small bubble it traps: a pure tone gliding quickly
  // upwards and dying within a few hundredths of a second, then the pool's echo.
  Mono out(Samples(0.15));
  Oscillator bubble(Wave::Sine);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double f = 700.0 + 1100.0 * (1.0 - std::exp(-t / 0.03));
    out[i] = bubble.Next(f) * Decay(t, 0.035) * static_cast<float>(std::min(1.0, t / 0.001));
  }
  Add(out, Click(61, 2500.0, 0.8, 0.002), 0, 0.25f);
  out = ReverbMono(out, {.room = 0.85, .damping = 0.3, .wet = 0.45, .dry = 1.0}, 0.9);
  FinishEffect(out, 0.2, 0.7f);
  return out;
}

Mono Sonar() {
  // A soft-edged ping that rings long, then its fainter, duller echo from far away.
  const auto ping = [](double level, double cutoff) {
    Mono tone(Samples(1.2));
    Oscillator a(Wave::Sine), b(Wave::Sine);
    OnePole dull(OnePole::Kind::LowPass, cutoff);
    for (size_t i = 0; i < tone.size(); ++i) {
      const double t = timeOf(i);
      const double attack = std::min(1.0, t / 0.006);
      const float s = a.Next(1250.0) + 0.12f * b.Next(2500.0);
      tone[i] = dull.Process(s) * static_cast<float>(attack * level) * Decay(t, 0.28);
    }
    return tone;
  };
  Mono out(Samples(1.9));
  Add(out, ping(1.0, 8000.0), 0);
  Add(out, ping(0.3, 2500.0), Samples(0.55));
  out = ReverbMono(out, {.room = 0.9, .damping = 0.5, .wet = 0.35, .dry = 1.0}, 0.4);
  FinishEffect(out, 0.3, 0.6f);
  return out;
}

Mono Steam() {
  // A valve opened: a hiss that bursts out, wavers and fades, over a low puff.
  Mono out(Samples(1.5));
  Rng rng(71);
  Svf hiss(5500.0, 0.6);
  OnePole airy(OnePole::Kind::HighPass, 1800.0);
  OnePole waver(OnePole::Kind::LowPass, 12.0);
  const Adsr env{0.06, 0.25, 0.6, 0.9};
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const float level = env.At(t, 0.55) * (1.0f + 3.0f * waver.Process(rng.Noise()));
    out[i] = airy.Process(hiss.Process(rng.Noise()).band) * level;
  }
  Mono puff = BandNoise(72, 0.3, 250.0, 0.7);
  for (size_t i = 0; i < puff.size(); ++i) puff[i] *= Decay(timeOf(i), 0.06);
  Add(out, puff, 0, 1.5f);
  FinishEffect(out, 0.1, 0.6f);
  return out;
}

Mono Lighter() {
  Mono out(Samples(1.3));
  Rng rng(81);
  // The lid snapped open: a bright metal click.
  const Mode lid[] = {{2900.0, 1.0f, 0.04}, {5150.0, 0.6f, 0.03}, {7600.0, 0.4f, 0.02}};
  Add(out, Strike(lid, 0.2), 0, 0.35f);
  Add(out, Click(82, 5000.0, 1.0, 0.002), 0, 0.7f);
  // The thumb rolls the wheel on the flint: a short grainy rasp.
  for (int k = 0; k < 14; ++k)
    Add(out, Click(rng.Next(), rng.Range(2500.0, 6000.0), 1.2, 0.002),
        Samples(0.3 + 0.003 * k + rng.Range(0.0, 0.002)), static_cast<float>(rng.Range(0.3, 0.8)));
  // The wick catches: a soft whoomp, then the flame's quiet, flickering breath.
  Svf flame(600.0, 0.7);
  OnePole flicker(OnePole::Kind::LowPass, 8.0);
  const Adsr env{0.03, 0.15, 0.35, 0.45};
  const size_t start = Samples(0.34);
  for (size_t i = start; i < out.size(); ++i) {
    const double t = timeOf(i - start);
    const float level = env.At(t, 0.5) * (1.0f + 2.5f * flicker.Process(rng.Noise()));
    out[i] += flame.Process(rng.Noise()).low * level * 2.0f;
  }
  FinishEffect(out, 0.1, 0.65f);
  return out;
}

}  // namespace talvinor::content::sound

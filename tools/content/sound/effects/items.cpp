#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "content/sound/effects/effects.hpp"
#include "content/sound/mix.hpp"
#include "content/sound/noise.hpp"
#include "content/sound/oscillator.hpp"
#include "content/sound/random.hpp"
#include "content/sound/resonator.hpp"
#include "content/sound/reverb.hpp"

namespace talvinor::content::sound {

namespace {

// Modes of a small hollow metal body, each hit detuned a little as it lands another way.
std::vector<Mode> metalModes(Rng& rng, double base, double ring) {
  static constexpr double kRatios[] = {1.0, 2.38, 4.19, 6.51, 9.33};
  static constexpr float kAmps[] = {1.0f, 0.7f, 0.5f, 0.35f, 0.2f};
  std::vector<Mode> modes;
  for (int i = 0; i < 5; ++i)
    modes.push_back({base * kRatios[i] * rng.Range(0.98, 1.02), kAmps[i], ring / (1.0 + i * 0.6)});
  return modes;
}

Mono finish(Mono sound, double room, float peak) {
  sound = ReverbMono(sound, {.room = room, .damping = 0.5, .wet = 0.25, .dry = 1.0}, 0.3);
  FinishEffect(sound, 0.08, peak);
  return sound;
}

}  // namespace

Mono DropMetal() {
  Mono out(Samples(2.4));
  Rng rng(21);
  // The first landing and two smaller bounces, quicker and softer each time.
  const double hits[] = {0.0, 0.21, 0.34};
  const float levels[] = {1.0f, 0.45f, 0.2f};
  for (int k = 0; k < 3; ++k) {
    const size_t at = Samples(0.01 + hits[k]);
    Add(out, Strike(metalModes(rng, 620.0, 0.5), 2.0), at, levels[k] * 0.5f);
    Add(out, Click(rng.Next(), 3500.0, 0.7, 0.004), at, levels[k] * 1.2f);
  }
  return finish(std::move(out), 0.3, 0.75f);
}

Mono OneCrick() {
  // A single squeak: a quick arched glide with a buzzing pulse inside it.
  Mono out(Samples(0.22));
  Oscillator tone(Wave::Sine), overtone(Wave::Sine), pulse(Wave::Sine);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double p = t / 0.16;
    if (p >= 1.0) break;
    const double f = 3600.0 + 1100.0 * std::sin(kPi * p) - 300.0 * p;
    const double shape = std::sin(kPi * p);
    const double buzz = 0.65 + 0.35 * pulse.Next(70.0);
    out[i] = static_cast<float>((tone.Next(f) + 0.25 * overtone.Next(2.0 * f)) * shape * buzz);
  }
  return finish(std::move(out), 0.2, 0.6f);
}

Mono Cutlery() {
  Mono out(Samples(0.9));
  Rng rng(31);
  // Forks and spoons knocking together: high, short metal rings at uneven moments.
  const double hits[] = {0.0, 0.07, 0.12, 0.26, 0.31, 0.45};
  for (double t : hits) {
    const float level = static_cast<float>(rng.Range(0.4, 1.0));
    const size_t at = Samples(0.005 + t);
    Add(out, Strike(metalModes(rng, rng.Range(1900.0, 2600.0), 0.18), 0.6), at, level * 0.4f);
    Add(out, Click(rng.Next(), 6000.0, 0.8, 0.002), at, level);
  }
  return finish(std::move(out), 0.25, 0.7f);
}

Mono Glass() {
  Mono out(Samples(3.4));
  // A glass bowl tapped: few pure, long modes; a softer second touch as the content settles.
  static constexpr Mode kGlass[] = {
      {1870.0, 1.0f, 0.8}, {4410.0, 0.45f, 0.45}, {7930.0, 0.2f, 0.22}, {2905.0, 0.1f, 0.3}};
  const Mono ring = Strike(kGlass, 3.2);
  Add(out, ring, Samples(0.005), 0.6f);
  Add(out, Click(41, 7000.0, 0.9, 0.0015), Samples(0.005), 0.6f);
  Add(out, ring, Samples(0.16), 0.22f);
  Add(out, Click(42, 7000.0, 0.9, 0.0015), Samples(0.16), 0.2f);
  return finish(std::move(out), 0.5, 0.7f);
}

}  // namespace talvinor::content::sound

#include <cmath>

#include "content/sound/ambience/loops.hpp"
#include "content/sound/ambience/speech.hpp"
#include "content/sound/filter.hpp"
#include "content/sound/mix.hpp"
#include "content/sound/oscillator.hpp"
#include "content/sound/random.hpp"
#include "content/sound/reverb.hpp"

namespace talvinor::content::sound {

namespace {

constexpr double kCrossfade = 1.5;  // seconds of a loop's start blended with its run-on

// A slow swell that repeats exactly `cycles` times over the loop: a sum of a few sines whose
// periods divide the loop's length, so it carries no jump at the repeat. In [0, 1].
struct Swell {
  double loop;
  double phase[3];
  double At(double t) const {
    const double w = 2.0 * kPi * t / loop;
    const double s = 0.5 * std::sin(2.0 * w + phase[0]) + 0.3 * std::sin(3.0 * w + phase[1]) +
                     0.2 * std::sin(7.0 * w + phase[2]);
    return 0.5 + 0.5 * s;
  }
};

}  // namespace

Stereo WindLoop() {
  constexpr double kLoop = 16.0;
  Stereo out(Samples(kLoop + kCrossfade));
  Rng rng(301);
  for (int side = 0; side < 2; ++side) {
    Mono& dst = side == 0 ? out.left : out.right;
    // The two sides gust a little apart, as the wind comes from around the listener.
    const Swell gust{kLoop, {rng.Range(0, 6.28), rng.Range(0, 6.28), rng.Range(0, 6.28)}};
    Svf rush(500.0, 0.9), whistle(900.0, 6.0);
    OnePole rumble(OnePole::Kind::LowPass, 120.0);
    for (size_t i = 0; i < dst.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double g = gust.At(t + side * 0.4);
      if (i % 32 == 0) {
        rush.Set(250.0 + 1100.0 * g, 0.9);
        whistle.Set(600.0 + 900.0 * g * g, 7.0);
      }
      const float noise = rng.Noise();
      const float s = rush.Process(noise).low * (0.25f + 0.75f * static_cast<float>(g)) +
                      0.5f * whistle.Process(noise).band * static_cast<float>(g * g) +
                      2.0f * rumble.Process(noise);
      dst[i] = s;
    }
  }
  return LevelLoop(CloseLoop(std::move(out), Samples(kLoop)));
}

Stereo SteamVentLoop() {
  constexpr double kLoop = 12.0;
  constexpr int kPuffs = 9;  // breaths of the vent per loop
  Stereo out(Samples(kLoop + kCrossfade));
  Rng rng(302);
  for (int side = 0; side < 2; ++side) {
    Mono& dst = side == 0 ? out.left : out.right;
    Svf hiss(4000.0, 0.7), hollow(320.0, 3.0);
    OnePole airy(OnePole::Kind::HighPass, 1500.0), soft(OnePole::Kind::LowPass, 7000.0),
        rumble(OnePole::Kind::LowPass, 90.0);
    for (size_t i = 0; i < dst.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      // Each puff rises fast and sinks slowly; a steady hiss remains between them. The puffs
      // swell gently and the hiss stays soft, so it breathes under a voice without covering it.
      const double phase = std::fmod(t * kPuffs / kLoop, 1.0);
      const double puff = std::pow(std::sin(kPi * std::pow(phase, 0.6)), 2.0);
      if (i % 32 == 0) hiss.Set(3500.0 + 1500.0 * puff, 0.7);
      const float noise = rng.Noise();
      const float high = soft.Process(airy.Process(hiss.Process(noise).band));
      dst[i] = 0.6f * high * static_cast<float>(0.5 + 0.5 * puff) +
               0.3f * hollow.Process(noise).band * static_cast<float>(0.5 + 0.5 * puff) +
               1.5f * rumble.Process(noise);
    }
  }
  return LevelLoop(CloseLoop(std::move(out), Samples(kLoop)));
}

Stereo GhostScreamLoop() {
  constexpr double kLoop = 18.0;
  Rng rng(303);
  // A cold draught under the voices, so the cave is never quite silent between them.
  const Swell draught{kLoop, {1.0, 2.0, 3.0}};
  Stereo air(Samples(kLoop + kCrossfade));
  Svf band(400.0, 1.5);
  for (size_t i = 0; i < air.Frames(); ++i) {
    const float s = band.Process(rng.Noise()).band *
                    static_cast<float>(0.3 + 0.7 * draught.At(static_cast<double>(i) / kRate));
    air.left[i] = air.right[i] = 0.25f * s;
  }
  Stereo out = CloseLoop(std::move(air), Samples(kLoop));
  // Wails: long "oo" and "ah" vowels that swell, glide up and sink with a trembling vibrato.
  // What runs past the end sounds again at the start, as it does when the loop repeats.
  for (int k = 0; k < 7; ++k) {
    const double start = k * kLoop / 7.0 + rng.Range(0.0, 1.0);
    const double pitch = rng.Range(380.0, 620.0);
    const double vowel = rng.Range(0.0, 1.0);
    const Syllable wail{.start = 0.0,
                        .seconds = rng.Range(2.5, 4.5),
                        .pitchFrom = pitch,
                        .pitchTo = pitch * rng.Range(0.6, 1.4),
                        .f1From = 350.0 + 300.0 * vowel,
                        .f1To = 700.0 - 300.0 * vowel,
                        .f2From = 800.0 + 400.0 * vowel,
                        .f2To = 1100.0,
                        .level = static_cast<float>(rng.Range(0.5, 1.0)),
                        .breath = 0.35f,
                        .attack = 1.0,
                        .vibrato = 0.03,
                        .vibratoHz = rng.Range(3.5, 6.0)};
    Mono voice = Say(wail, rng.Next());
    // Soften the buzz into a hollow, flute-like moan.
    OnePole hollow(OnePole::Kind::LowPass, 1400.0);
    for (float& s : voice) s = hollow.Process(s);
    AddPanned(out, voice, Samples(start), 1.0f, static_cast<float>(rng.Range(-0.8, 0.8)), true);
  }
  return LevelLoop(ReverbLoop(out, {.room = 0.95, .damping = 0.3, .wet = 0.7, .dry = 0.5}));
}

}  // namespace talvinor::content::sound

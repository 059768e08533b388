/*
 * Synthesizes a human-like voice from data. Say renders one Syllable sample by sample: a sawtooth
 * buzz with optional vibrato is low-passed, blended with noise by `breath`, shaped by two
 * band-pass filters whose centres glide between the syllable's formant values, and scaled by an
 * ADSR envelope. Utter mixes many Say results into one buffer at their start times. Chatter and
 * Laugh only build Syllable lists from a seeded Rng; the caller passes them to Utter to hear them.
 */
#include "content/sound/ambience/speech.hpp"

#include <algorithm>
#include <cmath>

#include "content/sound/envelope.hpp"
#include "content/sound/filter.hpp"
#include "content/sound/mix.hpp"
#include "content/sound/oscillator.hpp"
#include "content/sound/random.hpp"

namespace talvinor::content::sound {

namespace {

// First and second formants of a few vowels (about "a", "e", "i", "o", "u", "uh").
constexpr double kVowels[][2] = {{800, 1250}, {500, 1800}, {330, 2200},
                                 {520, 900},  {350, 800},  {620, 1150}};

// Not clamped; p runs from 0 to 1 here, e.g. lerp(1.35, 0.95, 0.5) = 1.15.
double lerp(double a, double b, double p) { return a + (b - a) * p; }

}  // namespace

Mono Say(const Syllable& s, uint64_t seed) {
  Mono out(Samples(s.seconds));
  Rng rng(seed);
  Oscillator buzz(Wave::Saw, rng.Uniform()), wobble(Wave::Sine, rng.Uniform());
  OnePole soften(OnePole::Kind::LowPass, 2500.0);
  Svf first(s.f1From, 4.0), second(s.f2From, 6.0);
  // Release is 40% of the syllable, capped at 0.08 s: a 0.05 s syllable gets 0.02 s, a 0.8 s one
  // gets 0.08 s.
  const double release = std::min(0.4 * s.seconds, 0.08);
  const Adsr env{s.attack, 0.0, 1.0, release};
  // The note is held up to this time so the release finishes at s.seconds; clamped at 0 in case
  // release exceeds the length.
  const double held = std::max(0.0, s.seconds - release);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double p = t / s.seconds;
    // Filter coefficients are recomputed only every 32 samples, so the formant glide moves in
    // small steps and costs less.
    if (i % 32 == 0) {
      first.Set(lerp(s.f1From, s.f1To, p), 4.0);
      second.Set(lerp(s.f2From, s.f2To, p), 6.0);
    }
    // Vibrato depth fades in over the first 0.15 s (half depth at 0.075 s); with the default
    // vibrato of 0, vib stays 1.
    const double vib = 1.0 + s.vibrato * wobble.Next(s.vibratoHz) * std::min(1.0, t / 0.15);
    const float voiced = soften.Process(buzz.Next(lerp(s.pitchFrom, s.pitchTo, p) * vib));
    // breath 0 gives pure buzz; breath 1 gives noise alone, boosted 1.5 times.
    const float source = (1.0f - s.breath) * voiced + s.breath * 1.5f * rng.Noise();
    // The second formant is mixed at 0.6 of the first formant's weight.
    const float shaped = first.Process(source).band + 0.6f * second.Process(source).band;
    out[i] = shaped * env.At(t, held) * s.level;
  }
  return out;
}

Mono Utter(const std::vector<Syllable>& syllables, double seconds, uint64_t seed) {
  Mono out(Samples(seconds));
  for (size_t i = 0; i < syllables.size(); ++i)
    Add(out, Say(syllables[i], seed * 7919u + i), Samples(syllables[i].start));
  return out;
}

std::vector<Syllable> Chatter(uint64_t seed, double seconds, double pitch, double rate) {
  Rng rng(seed);
  std::vector<Syllable> out;
  // The first phrase starts at a random point within the first second.
  double t = rng.Range(0.0, 1.0);
  while (t < seconds) {
    // A phrase: its intonation falls from start to end, as statements do.
    const double phrase = rng.Range(0.8, 2.6);
    const double rise = rng.Range(1.0, 1.25);
    // A syllable may start just before `seconds` and still run past it.
    for (double start = t; start < t + phrase && start < seconds;) {
      // At rate 4 a syllable lasts 0.15 to 0.35 s.
      const double length = rng.Range(0.6, 1.4) / rate;
      const double p = (start - t) / phrase;
      // E.g. pitch 200 and rise 1.2: halfway through the phrase (p = 0.5) the factor is 1.025,
      // giving 205 Hz, then jittered by up to 6% either way.
      const double f0 = pitch * lerp(rise, 0.85, p) * rng.Range(0.94, 1.06);
      const auto& from = kVowels[rng.Next() % std::size(kVowels)];
      const auto& to = kVowels[rng.Next() % std::size(kVowels)];
      out.push_back({.start = start,
                     .seconds = length,
                     .pitchFrom = f0,
                     .pitchTo = f0 * rng.Range(0.9, 1.05),
                     .f1From = from[0],
                     .f1To = to[0],
                     .f2From = from[1],
                     .f2To = to[1],
                     .level = static_cast<float>(rng.Range(0.5, 1.0)),
                     .breath = static_cast<float>(rng.Range(0.08, 0.25)),
                     .attack = 0.015});
      // Steps of 0.9 to 1.15 lengths let neighbouring syllables overlap a little or leave short
      // gaps.
      start += length * rng.Range(0.9, 1.15);
    }
    // A 0.3 to 1.4 s pause separates phrases.
    t += phrase + rng.Range(0.3, 1.4);
  }
  return out;
}

std::vector<Syllable> Laugh(uint64_t seed, double start, double pitch) {
  Rng rng(seed);
  std::vector<Syllable> out;
  // From 4 to 7 "ha"s.
  const int count = 4 + static_cast<int>(rng.Next() % 4);
  double t = start;
  for (int k = 0; k < count; ++k) {
    const double p = static_cast<double>(k) / count;
    // p stays below 1, so the last "ha" sits just above 0.95 times `pitch`.
    const double f0 = pitch * lerp(1.35, 0.95, p);
    // The "h" is breath alone, then the voice comes in on the "a".
    out.push_back({.start = t,
                   .seconds = 0.05,
                   .pitchFrom = f0,
                   .pitchTo = f0,
                   .f1From = 800,
                   .f1To = 800,
                   .f2From = 1300,
                   .f2To = 1300,
                   .level = static_cast<float>(lerp(0.7, 0.4, p)),
                   .breath = 1.0f,
                   .attack = 0.01});
    // The voiced "a" begins 0.035 s into the 0.05 s breath, overlapping its last 0.015 s.
    out.push_back({.start = t + 0.035,
                   .seconds = 0.11,
                   .pitchFrom = f0 * 1.04,
                   .pitchTo = f0 * 0.92,
                   .f1From = 820,
                   .f1To = 760,
                   .f2From = 1350,
                   .f2To = 1250,
                   .level = static_cast<float>(lerp(1.0, 0.55, p)),
                   .breath = 0.2f,
                   .attack = 0.01});
    // The gap grows from 0.16 s towards 0.2 s, then is jittered by 8% either way.
    t += lerp(0.16, 0.2, p) * rng.Range(0.92, 1.08);
  }
  return out;
}

}  // namespace talvinor::content::sound

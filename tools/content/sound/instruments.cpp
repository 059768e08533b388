/*
 * Synthesizes each instrument voice as a mono buffer sized to the note's sounding length.
 * Oscillators, noise or a delay loop make the raw tone, and filters shape it. An Adsr or an
 * exponential fall sets the level, which is then scaled by the note's velocity. Voices that need
 * randomness seed an Rng from note.seed.
 */
#include "content/sound/instruments.hpp"

#include <algorithm>
#include <cmath>

#include "content/sound/envelope.hpp"
#include "content/sound/filter.hpp"
#include "content/sound/mix.hpp"
#include "content/sound/oscillator.hpp"
#include "content/sound/random.hpp"

namespace talvinor::content::sound {

namespace {

double timeOf(size_t i) { return static_cast<double>(i) / kRate; }

// Voices that die away on their own are cut once faint; this fade keeps the cut silent.
constexpr double kEndFade = 0.03;

}  // namespace

Mono Pad(const PlayedNote& note) {
  const Adsr env{1.2, 1.0, 0.8, 2.2};
  // The buffer covers the held time plus the 2.2 s release, so the release tail is not cut off.
  Mono out(Samples(env.Length(note.seconds)));
  Rng rng(note.seed);
  Oscillator saws[3] = {Oscillator(Wave::Saw, rng.Uniform()), Oscillator(Wave::Saw, rng.Uniform()),
                        Oscillator(Wave::Saw, rng.Uniform())};
  // Slightly detuned copies beat against each other. At 220 Hz the outer two sit about 0.9 Hz
  // below and 1.0 Hz above the centre.
  constexpr double kDetune[3] = {0.996, 1.0, 1.0045};
  Svf filter(800.0, 0.8);
  const double sweep = rng.Range(0.15, 0.3);  // Hz of the filter's slow breathing
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    // The filter is reset only every 64 samples, because the slow sweep barely moves in between
    // and Set calls tan.
    if (i % 64 == 0)
      filter.Set(note.freq * 2.0 + 500.0 + 350.0 * std::sin(2.0 * kPi * sweep * t), 0.9);
    float s = 0.0f;
    for (int v = 0; v < 3; ++v) s += saws[v].Next(note.freq * kDetune[v]);
    out[i] = filter.Process(s / 3.0f).low * env.At(t, note.seconds) * note.velocity;
  }
  return out;
}

Mono Bell(const PlayedNote& note, double ratio, double index, double ring) {
  // The buffer is five ring times long, by which point the level has fallen to e^−5, under 1% of
  // its start.
  Mono out(Samples(ring * 5.0));
  Oscillator carrier(Wave::Sine), modulator(Wave::Sine);
  // Both decays as running products: the same curves as Decay(), without an exp per sample.
  const double fall = std::exp(-1.0 / (ring * kRate));
  // Brightness fades over 0.3 of the ring time, so the tone turns toward a pure sine well before
  // it dies.
  const double dim = std::exp(-1.0 / (ring * 0.3 * kRate));
  double level = note.velocity, brightness = index;
  for (size_t i = 0; i < out.size(); ++i) {
    const double mod = modulator.Next(note.freq * ratio) * brightness;
    // A 2 ms linear ramp at the start avoids a click.
    const double attack = std::min(1.0, timeOf(i) / 0.002);
    // The carrier's frequency swings by mod × 0.5 of the note, so an index of 0.9 moves it by up
    // to ±45% at first.
    out[i] = static_cast<float>(carrier.Next(note.freq * (1.0 + mod * 0.5)) * attack * level);
    level *= fall;
    brightness *= dim;
  }
  FadeEdges(out, 0.0, kEndFade);
  return out;
}

Mono Pluck(const PlayedNote& note, double brightness) {
  // Karplus-Strong: the output fed back through a delay of one period, through a two-tap
  // average that damps the highs as a string does. High notes pass it more often per second,
  // so their average leans on one tap (less damping) to ring about as long as low ones; the
  // average delays by its weight, which the period makes up for.
  const double weight = std::clamp(0.5 * 220.0 / note.freq, 0.1, 0.5);
  // Example: at 440 Hz, weight = 0.5 × 220 / 440 = 0.25. At 110 Hz the formula gives 1.0, which is
  // clamped to 0.5.
  const double period = kRate / note.freq - weight;
  // The string rings for at most 4 s, and otherwise for 1.5 s past the note's end.
  const double ring = std::min(4.0, note.seconds + 1.5);
  const double loss = std::exp(-1.0 / (note.freq * 1.5));  // about 1.5 s to fall to 1/e
  Mono out(Samples(ring));
  Rng rng(note.seed);
  Svf shape(800.0 + 7000.0 * brightness, 0.7);
  // The first period plus two samples is filtered noise, the string's initial shape. With the +2,
  // x starts above 1, so i − 1 is never below zero. The min guards very short buffers.
  const size_t excitation = std::min(out.size(), static_cast<size_t>(period) + 2);
  for (size_t n = 0; n < excitation; ++n) out[n] = shape.Process(rng.Noise()).low;
  for (size_t n = excitation; n < out.size(); ++n) {
    // x is the position one period back. Interpolating between out[i] and out[i+1] tunes the loop
    // finer than one sample.
    const double x = n - period;
    const size_t i = static_cast<size_t>(x);
    const double frac = x - i;
    const double now = out[i] * (1.0 - frac) + out[i + 1] * frac;
    // before is the same read taken one sample earlier, which is the second tap of the damping
    // average.
    const double before = out[i - 1] * (1.0 - frac) + out[i] * frac;
    out[n] = static_cast<float>(loss * ((1.0 - weight) * now + weight * before));
  }
  // An 80 ms release that ends exactly at the buffer's end. The level is 1 until ring − 0.08, then
  // falls linearly to zero, so the string never stops abruptly.
  const Adsr damp{0.0, 0.0, 1.0, 0.08};
  for (size_t n = 0; n < out.size(); ++n)
    out[n] *= damp.At(timeOf(n), ring - damp.release) * note.velocity;
  return out;
}

Mono Bass(const PlayedNote& note) {
  const Adsr env{0.02, 0.3, 0.7, 0.4};
  Mono out(Samples(env.Length(note.seconds)));
  Oscillator tri(Wave::Triangle), round(Wave::Sine);
  // A 900 Hz one-pole softens the triangle's upper harmonics.
  OnePole soft(OnePole::Kind::LowPass, 900.0);
  for (size_t i = 0; i < out.size(); ++i) {
    const float s = 0.6f * tri.Next(note.freq) + 0.5f * round.Next(note.freq);
    out[i] = soft.Process(s) * env.At(timeOf(i), note.seconds) * note.velocity;
  }
  return out;
}

Mono Flute(const PlayedNote& note) {
  const Adsr env{0.12, 0.2, 0.85, 0.35};
  Mono out(Samples(env.Length(note.seconds)));
  Oscillator body(Wave::Sine), overtone(Wave::Triangle), vibrato(Wave::Sine);
  Rng rng(note.seed);
  // A resonant band at twice the note colours the breath noise around the first overtone.
  Svf breath(note.freq * 2.0, 2.0);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    // Vibrato depth grows linearly to 0.6% over 0.6 s. At full depth the pitch swings ±0.6% of the
    // note at 5.2 Hz.
    const double depth = 0.006 * std::min(1.0, t / 0.6);
    const double f = note.freq * (1.0 + depth * vibrato.Next(5.2));
    const float tone = 0.8f * body.Next(f) + 0.15f * overtone.Next(f * 2.0);
    const float air = breath.Process(rng.Noise()).band * 0.12f;
    out[i] = (tone + air) * env.At(t, note.seconds) * note.velocity;
  }
  return out;
}

Mono Brass(const PlayedNote& note) {
  const Adsr env{0.08, 0.3, 0.75, 0.5};
  Mono out(Samples(env.Length(note.seconds)));
  Oscillator a(Wave::Saw), b(Wave::Saw, 0.3);
  Svf filter(500.0, 0.7);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const float level = env.At(t, note.seconds);
    // The cutoff follows the envelope level. For a 220 Hz note it runs from 330 Hz in silence to
    // 1430 Hz at full level, so the note brightens as it swells.
    if (i % 32 == 0) filter.Set(note.freq * (1.5 + 5.0 * level), 0.7);
    // The second saw is 0.3% sharp, which gives a slow beating.
    const float s = 0.5f * (a.Next(note.freq) + b.Next(note.freq * 1.003));
    out[i] = filter.Process(s).low * level * note.velocity;
  }
  return out;
}

Mono Kick(const PlayedNote& note) {
  Mono out(Samples(0.5));
  Oscillator body(Wave::Sine);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    // The pitch falls from 135 Hz toward 45 Hz with a 30 ms time constant, which makes the kick's
    // thump.
    const double f = 45.0 + 90.0 * Decay(t, 0.03);
    const float attack = static_cast<float>(std::min(1.0, t / 0.001));
    // The level falls with a 150 ms time constant, so by the 0.5 s buffer end it is near e^−3.3,
    // about 3.6%.
    out[i] = body.Next(f) * attack * Decay(t, 0.15) * note.velocity;
  }
  FadeEdges(out, 0.0, kEndFade);
  return out;
}

Mono Hat(const PlayedNote& note) {
  Mono out(Samples(0.25));
  Rng rng(note.seed);
  Svf filter(8000.0, 0.9);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const float attack = static_cast<float>(std::min(1.0, t / 0.003));
    // The high-pass output keeps the noise above 8000 Hz, which then decays with a 40 ms time
    // constant.
    out[i] = filter.Process(rng.Noise()).high * attack * Decay(t, 0.04) * note.velocity;
  }
  return out;
}

}  // namespace talvinor::content::sound

#include <algorithm>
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

namespace {

constexpr int kSteps = 4;
constexpr double kStride = 0.52;  // seconds from one step to the next

// A heel's soft thump: a low sine that drops in pitch and dies quickly.
Mono thump(double freq, double decay) {
  Mono out(Samples(decay * 6.0));
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    phase += freq * (1.0 + 0.6 * Decay(t, 0.01)) / kRate;
    out[i] = static_cast<float>(std::sin(2.0 * kPi * phase)) * Decay(t, decay) *
             static_cast<float>(std::min(1.0, t / 0.002));
  }
  return out;
}

// Many tiny grains cracking under the foot within `spread` seconds: crunch and gravel.
void grains(Mono& out, size_t at, Rng& rng, int count, double spread, double centre, float level) {
  for (int g = 0; g < count; ++g) {
    const double when = spread * std::pow(rng.Uniform(), 1.8);  // most early, under the heel
    Add(out, Click(rng.Next(), centre * rng.Range(0.6, 1.6), 1.5, rng.Range(0.001, 0.004)),
        at + Samples(when), level * static_cast<float>(rng.Range(0.3, 1.0)));
  }
}

// A walk: each step the heel, then the rest of the foot a little later and softer.
template <typename Step>
Mono walk(uint64_t seed, const Step& step) {
  Mono out(Samples(kSteps * kStride + 0.6));
  Rng rng(seed);
  for (int k = 0; k < kSteps; ++k) {
    // The jitter must not pull the first step before the start of the sound.
    const size_t at = Samples(std::max(0.0, 0.01 + k * kStride + rng.Range(-0.03, 0.03)));
    const float level = static_cast<float>(k == 0 ? 0.7 : rng.Range(0.8, 1.0));
    step(out, at, rng, level);
    step(out, at + Samples(rng.Range(0.06, 0.09)), rng, 0.45f * level);
  }
  return out;
}

Mono finish(Mono sound, const ReverbParams& room, double tail, float peak) {
  sound = ReverbMono(sound, room, tail);
  FinishEffect(sound, 0.1, peak);
  return sound;
}

}  // namespace

Mono WalkSponge() {
  // Porous stone: a dull thump and a dry, crumbly crunch as the pores give way.
  Mono out = walk(501, [](Mono& dst, size_t at, Rng& rng, float level) {
    Add(dst, thump(rng.Range(70.0, 90.0), 0.03), at, 0.8f * level);
    grains(dst, at, rng, 40, 0.09, 2500.0, 0.35f * level);
  });
  return finish(std::move(out), {.room = 0.75, .damping = 0.4, .wet = 0.3, .dry = 1.0}, 0.5, 0.7f);
}

Mono WalkCave() {
  // Loose gravel on rock: many small stones rattling, in the long echo of the cave.
  Mono out = walk(502, [](Mono& dst, size_t at, Rng& rng, float level) {
    Add(dst, thump(rng.Range(90.0, 110.0), 0.02), at, 0.5f * level);
    grains(dst, at, rng, 70, 0.14, 3500.0, 0.45f * level);
  });
  return finish(std::move(out), {.room = 0.9, .damping = 0.35, .wet = 0.4, .dry = 1.0}, 0.9, 0.7f);
}

Mono WalkTower() {
  // Boards: a hollow knock ringing in the wood, and now and then a board's short squeak.
  Mono out = walk(503, [](Mono& dst, size_t at, Rng& rng, float level) {
    const double base = rng.Range(150.0, 180.0);
    const Mode board[] = {{base, 1.0f, 0.05}, {base * 2.6, 0.5f, 0.03}, {base * 5.1, 0.2f, 0.015}};
    Add(dst, Strike(board, 0.3), at, 0.8f * level);
    Add(dst, Click(rng.Next(), 1200.0, 1.0, 0.004), at, 0.5f * level);
    if (rng.Uniform() < 0.3) {
      Mono squeak(Samples(0.12));
      Svf wood(rng.Range(700.0, 900.0), 12.0);
      for (size_t i = 0; i < squeak.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float pulse = std::fmod(t * 90.0, 1.0) < 0.1 ? 1.0f : 0.0f;  // stick and slip
        squeak[i] = wood.Process(pulse).band * static_cast<float>(std::sin(kPi * t / 0.12));
      }
      Add(dst, squeak, at + Samples(0.05), 0.6f * level);
    }
  });
  return finish(std::move(out), {.room = 0.55, .damping = 0.5, .wet = 0.25, .dry = 1.0}, 0.5, 0.7f);
}

}  // namespace talvinor::content::sound

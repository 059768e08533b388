#include "content/sound/ambience/loops.hpp"
#include "content/sound/ambience/speech.hpp"
#include "content/sound/filter.hpp"
#include "content/sound/mix.hpp"
#include "content/sound/random.hpp"
#include "content/sound/reverb.hpp"

namespace talvinor::content::sound {

namespace {

// Voices talking all through a loop of `seconds`: each one's chatter runs past the end and
// wraps into the start, as it does when the loop repeats.
struct Gathering {
  int talkers;
  double pitchLow, pitchHigh;  // Hz
  double rate;                 // syllables a second
  int laughs;
  int shouts;
  double distance;  // low-pass cutoff in Hz: the farther, the duller
};

Stereo gather(const Gathering& g, double seconds, uint64_t seed) {
  Stereo out(Samples(seconds));
  Rng rng(seed);
  const double talk = seconds + 2.0;  // the run-on that wraps into the start
  for (int k = 0; k < g.talkers; ++k) {
    const double pitch = rng.Range(g.pitchLow, g.pitchHigh);
    const Mono voice = Utter(Chatter(rng.Next(), talk, pitch, g.rate), talk, rng.Next());
    AddPanned(out, voice, 0, static_cast<float>(rng.Range(0.3, 1.0)),
              static_cast<float>(rng.Range(-0.9, 0.9)), true);
  }
  for (int k = 0; k < g.laughs; ++k) {
    const double at = rng.Range(0.0, seconds);
    const Mono laugh =
        Utter(Laugh(rng.Next(), 0.0, rng.Range(g.pitchLow, g.pitchHigh) * 1.2), 1.6, rng.Next());
    AddPanned(out, laugh, Samples(at), 1.2f, static_cast<float>(rng.Range(-0.7, 0.7)), true);
  }
  for (int k = 0; k < g.shouts; ++k) {
    // A call across the yard: a long, loud vowel that rises and falls, once or twice.
    const double at = rng.Range(0.0, seconds);
    const double pitch = rng.Range(g.pitchHigh, g.pitchHigh * 1.6);
    const int parts = 1 + static_cast<int>(rng.Next() % 2);
    std::vector<Syllable> call;
    for (int p = 0; p < parts; ++p)
      call.push_back({.start = p * 0.42,
                      .seconds = p + 1 == parts ? 0.6 : 0.35,
                      .pitchFrom = pitch * (p == 0 ? 1.0 : 1.15),
                      .pitchTo = pitch * (p + 1 == parts ? 0.75 : 1.1),
                      .f1From = 750,
                      .f1To = 650,
                      .f2From = 1300,
                      .f2To = 1700,
                      .level = 1.0f,
                      .breath = 0.12f,
                      .attack = 0.03});
    AddPanned(out, Utter(call, 1.2, rng.Next()), Samples(at), 1.6f,
              static_cast<float>(rng.Range(-0.8, 0.8)), true);
  }
  for (Mono* side : {&out.left, &out.right}) {
    // Run twice round the loop so the filter enters the second pass already settled.
    OnePole dull(OnePole::Kind::LowPass, g.distance);
    for (float s : *side) dull.Process(s);
    for (float& s : *side) s = dull.Process(s);
  }
  return out;
}

}  // namespace

Stereo CrowdLoop() {
  const Gathering crowd{.talkers = 22,
                        .pitchLow = 95.0,
                        .pitchHigh = 240.0,
                        .rate = 5.0,
                        .laughs = 4,
                        .shouts = 0,
                        .distance = 3500.0};
  return LevelLoop(
      ReverbLoop(gather(crowd, 16.0, 401), {.room = 0.6, .damping = 0.5, .wet = 0.35, .dry = 0.9}));
}

Stereo SchoolYardLoop() {
  const Gathering yard{.talkers = 14,
                       .pitchLow = 240.0,
                       .pitchHigh = 380.0,
                       .rate = 6.0,
                       .laughs = 5,
                       .shouts = 6,
                       .distance = 2200.0};
  return LevelLoop(ReverbLoop(gather(yard, 16.0, 402),
                              {.room = 0.85, .damping = 0.45, .wet = 0.55, .dry = 0.6}));
}

}  // namespace talvinor::content::sound

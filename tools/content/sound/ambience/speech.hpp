#pragma once

#include <cstdint>
#include <vector>

#include "content/sound/signal.hpp"

namespace talvinor::content::sound {

// One voiced sound of a human-like voice: a buzzing source shaped by two formants (the two
// lowest resonances of the mouth, which make a vowel an "a" or an "u"), gliding from its
// first to its last values. A breathy syllable mixes noise into the source.
struct Syllable {
  double start = 0.0;                         // seconds into the utterance
  double seconds = 0.2;                       // how long it sounds, release included
  double pitchFrom = 200.0, pitchTo = 200.0;  // Hz
  double f1From = 600.0, f1To = 600.0;        // first formant, Hz
  double f2From = 1200.0, f2To = 1200.0;      // second formant, Hz
  float level = 1.0f;
  float breath = 0.1f;   // 0: pure buzz, 1: whispered
  double attack = 0.02;  // seconds
  double vibrato = 0.0;  // depth as a fraction of the pitch
  double vibratoHz = 5.0;
};

// The samples of one syllable.
Mono Say(const Syllable& syllable, uint64_t seed);

// Every syllable at its start in one buffer `seconds` long (what runs past it is dropped).
Mono Utter(const std::vector<Syllable>& syllables, double seconds, uint64_t seed);

// A person chattering: syllables of random vowels in phrases with pauses, `seconds` long, at
// a voice pitch around `pitch` Hz and `rate` syllables a second.
std::vector<Syllable> Chatter(uint64_t seed, double seconds, double pitch, double rate);

// A burst of laughter from `start` on: "ha" syllables, quicker and lower as it runs out.
std::vector<Syllable> Laugh(uint64_t seed, double start, double pitch);

}  // namespace talvinor::content::sound

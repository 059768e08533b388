#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "content/sound/signal.hpp"

namespace talvinor::content::sound {

// What an instrument is asked to play: one note.
struct PlayedNote {
  double freq;     // Hz
  double seconds;  // how long the note is held; the voice may ring on after it
  float velocity;  // 0..1
  uint64_t seed;   // for the voice's noise, different for every note
};

// Makes the samples of one note.
using Voice = std::function<Mono(const PlayedNote&)>;

struct Instrument {
  Voice voice;
  float gain = 1.0f;
  float pan = 0.0f;  // −1 left .. +1 right
};

struct Note {
  double beat;   // start, in beats from the start of the piece
  double beats;  // held length, in beats
  int pitch;     // MIDI number: 60 is middle C, 69 is A at 440 Hz
  float velocity;
  size_t instrument;
  float pan = 0.0f;  // added to the instrument's place
};

// A piece of music: instruments and the notes they play, at a tempo, over a whole number of
// bars. The piece is a loop: it repeats endlessly in the game.
struct Score {
  double bpm = 90.0;
  int beatsPerBar = 4;
  int bars = 32;
  std::vector<Instrument> instruments;
  std::vector<Note> notes;

  double SecondsPerBeat() const { return 60.0 / bpm; }
  double Seconds() const { return bars * beatsPerBar * SecondsPerBeat(); }
};

double PitchHz(int pitch);

// Plays every note into a stereo loop exactly as long as the piece: a note still sounding at
// the end (its release or ring) goes on at the start, as it does when the piece repeats.
Stereo RenderLoop(const Score& score, uint64_t seed);

// Plays the score once, with `tail` seconds after its end for the last notes to ring out.
Stereo RenderOnce(const Score& score, uint64_t seed, double tail);

}  // namespace talvinor::content::sound

#include <iterator>

#include "content/sound/instruments.hpp"
#include "content/sound/music/finish.hpp"
#include "content/sound/music/pieces.hpp"
#include "content/sound/notation.hpp"

namespace talvinor::content::sound {

namespace {

enum Part : size_t { kKick, kHat, kBass, kStab, kMarimba, kFlute };

struct Bar {
  const char* bass;  // a walking line in quarters
  const char* stab;  // the brass chord, hit off the beat
};

// F, D7, Gm, C7, F, Ab diminished, Gm7 to C7, F.
constexpr Bar kRound[] = {
    {"F2 A2 C3 A2", "A3 C4 F4"},   {"D2 F#2 A2 C3", "F#3 C4 D4"}, {"G2 Bb2 D3 Bb2", "G3 Bb3 D4"},
    {"C2 E2 G2 Bb2", "G3 Bb3 E4"}, {"F2 C3 F2 E2", "A3 C4 F4"},   {"Ab2 B2 D3 B2", "Ab3 B3 D4 F4"},
    {"G2 D3 C2 E2", "F3 Bb3 D4"},  {"F2 . C2 .", "A3 C4 F4"},
};

// A tune that trips over itself: leaps, chromatic slides, sudden rests.
constexpr const char* kHops =
    "C5 . A4 C5 F5 . E5 F5 | F#5 . D5 . A4 C5 Eb5 D5 | D5 Bb4 G4 . A4 Bb4 B4 C5 | "
    "E5 . G5 . Bb5 A5 G5 E5 | F5 . C5 . A4 . F4 . | Ab4 B4 D5 F5 Ab5 . F5 D5 | "
    "Bb4 A4 G4 F4 E4 G4 C5 Bb4 | A4 . F4 . F5 . . . ";
constexpr const char* kSong =
    "A5 - - G5 | F#5 - A5 - | Bb5 - - A5 | G5 - E5 - | F5 - C5 - | D5 - B4 - | "
    "C5 - Bb4 - | A4 - - - ";

// The band alone, the hopping tune, the flute's song, both at once, the band alone again.
struct Round {
  bool hops;
  bool song;
};
constexpr Round kRounds[] = {
    {false, false}, {true, false}, {false, true}, {true, true}, {false, false}};

Error addRound(Score& score, int index) {
  const double start = index * 32.0;
  for (int b = 0; b < 8; ++b) {
    const double at = start + b * 4.0;
    if (Error err = AddLine(score, kKick, at, 1.0, "C2 . C2 C2", 0.8f)) return err;
    if (Error err = AddLine(score, kHat, at, 0.5, "C6 C6 . C6 C6 C6 . C6", 0.5f)) return err;
    if (Error err = AddLine(score, kBass, at, 1.0, kRound[b].bass, 0.7f)) return err;
    if (Error err = AddChord(score, kStab, at + 1.5, 0.35, kRound[b].stab, 0.6f)) return err;
    if (Error err = AddChord(score, kStab, at + 3.5, 0.35, kRound[b].stab, 0.5f)) return err;
  }
  const Round& round = kRounds[index];
  if (round.hops)
    if (Error err = AddLine(score, kMarimba, start, 0.5, kHops, 0.7f)) return err;
  if (round.song)
    if (Error err = AddLine(score, kFlute, start, 1.0, kSong, 0.65f)) return err;
  return {};
}

}  // namespace

Result<Stereo> Galimathias() {
  Score score;
  score.bpm = 132.0;
  score.bars = static_cast<int>(std::size(kRounds)) * 8;
  score.instruments = {
      {Kick, 0.35f, 0.0f},
      {Hat, 0.08f, 0.25f},
      {[](const PlayedNote& n) { return Pluck(n, 0.35); }, 0.5f, 0.0f},
      {Brass, 0.2f, -0.3f},
      // Wooden bars: a quick, hollow ring with a strong overtone four times the note.
      {[](const PlayedNote& n) { return Bell(n, 4.0, 0.7, 0.25); }, 0.3f, 0.3f},
      {Flute, 0.3f, -0.15f},
  };
  for (int round = 0; round < static_cast<int>(std::size(kRounds)); ++round)
    if (Error err = addRound(score, round)) return std::unexpected(err);
  return FinishLoop(RenderLoop(score, 606),
                    {.room = 0.5, .damping = 0.5, .wet = 0.25, .dry = 0.95});
}

}  // namespace talvinor::content::sound

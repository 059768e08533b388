/*
 * Builds the Ethermood loop: a score of three eight-bar rounds over one four-chord progression.
 * Each chord is laid down by the pad, the bass, a glass ring and a run of bell eighths. The score
 * is then rendered as a loop and finished with a large, damp reverb. The first round thins its
 * bells to the beats and has no tune, and the second and third rounds add the flute playing the
 * two themes in turn.
 */
#include <cstddef>

#include "content/sound/instruments.hpp"
#include "content/sound/music/finish.hpp"
#include "content/sound/music/pieces.hpp"
#include "content/sound/notation.hpp"

namespace talvinor::content::sound {

namespace {

// These are indices into score.instruments as makeScore lists them, so that order must match this
// enum.
enum Part : size_t { kPad, kBells, kBass, kFlute, kGlass };

struct Chord {
  const char* pad;
  const char* bass;
  const char* glass;  // one high ring at the chord's start
  const char* bells;  // sixteen eighths over its two bars
};

// Dm9, Bbmaj7, Gm9, A7sus4 resolving to A7: two bars each, eight bars a round.
constexpr Chord kRound[] = {
    {"D3 F3 A3 C4 E4", "D2", "D6", "D5 A5 F5 E5 A4 E5 F5 C5 D5 A5 F5 E5 C6 A5 F5 E5"},
    {"Bb2 F3 A3 D4", "Bb1", "Bb5", "Bb4 F5 D5 A5 F5 D5 C5 F5 Bb4 F5 D5 A5 C6 A5 F5 D5"},
    {"G3 Bb3 D4 F4 A4", "G2", "G5", "G4 D5 Bb4 A5 F5 D5 Bb4 D5 G4 D5 Bb4 A5 Bb5 A5 F5 D5"},
    {"A2 D3 E3 G3", "A1", "A5", "A4 E5 D5 G5 E5 D5 A4 E5 A4 E5 C#5 G5 E5 C#5 A4 E5"},
};

constexpr const char* kThemes[] = {
    "A4 - - C5 | D5 - E5 F5 | E5 - D5 - | A4 - - - | Bb4 - A4 G4 | D5 - - - | "
    "E5 - D5 - | C#5 - - - ",
    "D5 - - F5 | A5 - G5 F5 | F5 - E5 D5 | C5 - - - | D5 - Bb4 G4 | A4 - - - | "
    "G4 - A4 E4 | A4 - - - ",
};

constexpr int kRounds = 3;
// Four chords of eight beats each.
constexpr double kBeatsPerRound = 32.0;

Score makeScore() {
  Score score;
  score.bpm = 70.0;
  score.bars = kRounds * 8;
  score.instruments = {
      {Pad, 0.32f, 0.0f},
      {[](const PlayedNote& n) { return Bell(n, 3.5, 1.1, 1.1); }, 0.16f, 0.0f},
      {Bass, 0.4f, 0.0f},
      {Flute, 0.3f, 0.15f},
      {[](const PlayedNote& n) { return Bell(n, 1.41, 0.6, 1.6); }, 0.09f, -0.3f},
  };
  return score;
}

Error addRound(Score& score, int round) {
  const double start = round * kBeatsPerRound;
  for (int c = 0; c < 4; ++c) {
    const Chord& chord = kRound[c];
    const double at = start + c * 8.0;
    if (Error err = AddChord(score, kPad, at, 8.0, chord.pad, 0.55f)) return err;
    // Holding for 7.5 of the chord's 8 beats leaves a short gap before the next bass note.
    if (Error err = AddChord(score, kBass, at, 7.5, chord.bass, 0.6f)) return err;
    if (Error err = AddChord(score, kGlass, at, 1.0, chord.glass, 0.8f)) return err;
    const size_t first = score.notes.size();
    if (Error err = AddLine(score, kBells, at, 0.5, chord.bells, 0.5f)) return err;
    // Re-pans the bell notes in pairs: steps 0–1 of each four go left and 2–3 go right. Step 0 of
    // each four is accented.
    for (size_t i = first; i < score.notes.size(); ++i) {
      Note& note = score.notes[i];
      const size_t step = i - first;
      note.pan = (step % 4 < 2) ? -0.45f : 0.45f;
      note.velocity = step % 4 == 0 ? 0.65f : 0.4f;
    }
    // The first round is sparser: its bells play on the beats only.
    if (round == 0)
      for (std::ptrdiff_t step = 15; step > 0; step -= 2)
        score.notes.erase(score.notes.begin() + static_cast<std::ptrdiff_t>(first) + step);
  }
  // Round 1 plays kThemes[0] and round 2 plays kThemes[1].
  if (round > 0) return AddLine(score, kFlute, start, 1.0, kThemes[round - 1], 0.7f);
  return {};
}

}  // namespace

Result<Stereo> Ethermood() {
  Score score = makeScore();
  for (int round = 0; round < kRounds; ++round)
    if (Error err = addRound(score, round)) return std::unexpected(err);
  return FinishLoop(RenderLoop(score, 101), {.room = 0.9, .damping = 0.35, .wet = 0.5, .dry = 0.8});
}

}  // namespace talvinor::content::sound

#include <iterator>
#include <string>

#include "content/sound/instruments.hpp"
#include "content/sound/music/finish.hpp"
#include "content/sound/music/pieces.hpp"
#include "content/sound/notation.hpp"

namespace talvinor::content::sound {

namespace {

enum Part : size_t { kPluck, kBass, kPad, kFlute, kKick, kHat, kBell };

struct Bar {
  const char* pad;
  const char* bass;
  const char* pluck;  // eight eighths
};

// G, D/F#, Em, C, G, Bm, C, D: one bar each, eight bars a round.
constexpr Bar kRound[] = {
    {"G3 B3 D4", "G2", "G3 D4 G4 B4 D5 B4 G4 D4"},
    {"F#3 A3 D4", "F#2", "F#3 D4 A4 D5 F#5 D5 A4 D4"},
    {"E3 G3 B3", "E2", "E3 B3 E4 G4 B4 G4 E4 B3"},
    {"E3 G3 C4", "C2", "C3 G3 C4 E4 G4 E4 C4 G3"},
    {"G3 B3 D4", "G2", "G3 D4 G4 B4 D5 B4 G4 D4"},
    {"F#3 B3 D4", "B1", "B2 F#3 B3 D4 F#4 D4 B3 F#3"},
    {"E3 G3 C4", "C2", "C3 G3 C4 E4 G4 E4 C4 G3"},
    {"F#3 A3 D4", "D2", "D3 A3 D4 F#4 A4 F#4 D4 A3"},
};

constexpr const char* kThemeA =
    "B4 - A4 G4 | A4 - - D4 | G4 - A4 B4 | C5 - B4 A4 | B4 - D5 - | D5 - C5 B4 | "
    "A4 - G4 E4 | F#4 - - - ";
constexpr const char* kThemeB =
    "D5 - C5 B4 | A4 - F#4 D4 | E4 - G4 B4 | E5 - D5 C5 | B4 - - G4 | F#4 - B4 D5 | "
    "C5 - B4 A4 | A4 - - - ";

// What plays in each of the five rounds: the strings alone, then the band with the tune,
// the second tune, the tune again with a bell above, and the strings with the bell to close,
// so that the end is as quiet as the start it leads back into.
struct Round {
  const char* flute;
  const char* bell;
  bool drums;
};
constexpr Round kRounds[] = {
    {nullptr, nullptr, false}, {kThemeA, nullptr, true},  {kThemeB, nullptr, true},
    {kThemeA, kThemeB, true},  {nullptr, kThemeA, false},
};
constexpr double kBeatsPerRound = 32.0;

Score makeScore() {
  Score score;
  score.bpm = 92.0;
  score.bars = static_cast<int>(std::size(kRounds)) * 8;
  score.instruments = {
      {[](const PlayedNote& n) { return Pluck(n, 0.45); }, 0.35f, -0.2f},
      {Bass, 0.45f, 0.0f},
      {Pad, 0.16f, 0.1f},
      {Flute, 0.3f, 0.2f},
      {Kick, 0.35f, 0.0f},
      {Hat, 0.08f, 0.3f},
      {[](const PlayedNote& n) { return Bell(n, 2.0, 0.8, 0.9); }, 0.12f, -0.35f},
  };
  return score;
}

// The drums sound the same at every pitch: the note names only mark the beats.
Error addDrums(Score& score, double at) {
  if (Error err = AddLine(score, kKick, at, 1.0, "C2 . C2 .", 0.8f)) return err;
  return AddLine(score, kHat, at, 0.5, ". C6 . C6 . C6 . C6", 0.6f);
}

Error addRound(Score& score, int index) {
  const Round& round = kRounds[index];
  const double start = index * kBeatsPerRound;
  for (int b = 0; b < 8; ++b) {
    const Bar& bar = kRound[b];
    const double at = start + b * 4.0;
    if (Error err = AddChord(score, kPad, at, 4.0, bar.pad, 0.5f)) return err;
    if (Error err =
            AddLine(score, kBass, at, 1.0, std::string(bar.bass) + " - . " + bar.bass, 0.7f))
      return err;
    const size_t first = score.notes.size();
    if (Error err = AddLine(score, kPluck, at, 0.5, bar.pluck, 0.55f)) return err;
    // A player's touch: the beats stronger than the eighths between them.
    constexpr float kTouch[] = {0.65f, 0.4f, 0.5f, 0.4f, 0.58f, 0.4f, 0.5f, 0.42f};
    for (size_t i = first; i < score.notes.size(); ++i) score.notes[i].velocity = kTouch[i - first];
    if (round.drums)
      if (Error err = addDrums(score, at)) return err;
  }
  if (round.flute)
    if (Error err = AddLine(score, kFlute, start, 1.0, round.flute, 0.7f)) return err;
  if (round.bell) {
    const size_t first = score.notes.size();
    if (Error err = AddLine(score, kBell, start, 1.0, round.bell, 0.5f)) return err;
    for (size_t i = first; i < score.notes.size(); ++i) score.notes[i].pitch += 12;
  }
  return {};
}

}  // namespace

Result<Stereo> Stfoland() {
  Score score = makeScore();
  for (int round = 0; round < static_cast<int>(std::size(kRounds)); ++round)
    if (Error err = addRound(score, round)) return std::unexpected(err);
  return FinishLoop(RenderLoop(score, 202),
                    {.room = 0.75, .damping = 0.45, .wet = 0.35, .dry = 0.9});
}

}  // namespace talvinor::content::sound

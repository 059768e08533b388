#include <iterator>

#include "content/sound/instruments.hpp"
#include "content/sound/music/finish.hpp"
#include "content/sound/music/pieces.hpp"
#include "content/sound/notation.hpp"

namespace talvinor::content::sound {

namespace {

enum Part : size_t { kHarp, kBass, kFlute, kBell, kPad };

// One bar of the waltz: the bass on the first beat, the harp's broken chord over all three.
struct Bar {
  const char* bass;
  const char* chord;  // the harp's notes, lowest first
};

// Sixteen bars: Am Am Dm Dm G G C E7 | F F C C Dm E Am Am.
constexpr Bar kRound[] = {
    {"A2", "A3 C4 E4 A4"}, {"A2", "A3 C4 E4 A4"},  {"D2", "A3 D4 F4 A4"}, {"D2", "A3 D4 F4 A4"},
    {"G2", "G3 B3 D4 G4"}, {"G2", "G3 B3 D4 G4"},  {"C2", "G3 C4 E4 G4"}, {"E2", "G#3 B3 D4 E4"},
    {"F2", "A3 C4 F4 A4"}, {"F2", "A3 C4 F4 A4"},  {"C2", "G3 C4 E4 G4"}, {"C2", "G3 C4 E4 G4"},
    {"D2", "A3 D4 F4 A4"}, {"E2", "G#3 B3 D4 E4"}, {"A2", "A3 C4 E4 A4"}, {"A2", "A3 C4 E4 A4"},
};

constexpr const char* kTheme =
    "E5 - C5 | A4 B4 C5 | D5 - F5 | A5 - - | G5 - D5 | B4 C5 D5 | E5 - C5 | B4 - - | "
    "A4 - C5 | F5 - A5 | G5 - E5 | C5 - - | D5 E5 F5 | E5 - G#4 | A4 - - | . . . ";
constexpr const char* kAnswer =
    "C5 - E5 | A5 - G5 | F5 - E5 | D5 - - | B4 - D5 | G5 - F5 | E5 - - | E5 - - | "
    "F5 - E5 | D5 - C5 | E5 - D5 | C5 - - | F5 - D5 | B4 - G#4 | A4 - - | . . . ";

// Four rounds: the harp alone, the flute's tune, the bells answering, the harp again with the
// bells' echo, so the end is as bare as the start it returns to.
struct Round {
  const char* flute;
  const char* bell;
};
constexpr Round kRounds[] = {
    {nullptr, nullptr}, {kTheme, nullptr}, {kAnswer, kTheme}, {nullptr, kAnswer}};
constexpr int kBarsPerRound = static_cast<int>(std::size(kRound));

Error addRound(Score& score, int index) {
  const double start = index * kBarsPerRound * 3.0;
  for (int b = 0; b < kBarsPerRound; ++b) {
    const double at = start + b * 3.0;
    if (Error err = AddChord(score, kBass, at, 1.5, kRound[b].bass, 0.7f)) return err;
    if (Error err = AddArpeggio(score, kHarp, at, 0.5, kRound[b].chord, "0 1 2 3 2 1", 0.45f))
      return err;
    if (b % 2 == 0)
      if (Error err = AddChord(score, kPad, at, 6.0, kRound[b].chord, 0.35f)) return err;
  }
  const Round& round = kRounds[index];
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

Result<Stereo> Danses() {
  Score score;
  score.bpm = 126.0;
  score.beatsPerBar = 3;
  score.bars = static_cast<int>(std::size(kRounds)) * kBarsPerRound;
  score.instruments = {
      {[](const PlayedNote& n) { return Pluck(n, 0.5); }, 0.3f, -0.25f},
      {Bass, 0.45f, 0.0f},
      {Flute, 0.32f, 0.2f},
      {[](const PlayedNote& n) { return Bell(n, 3.5, 0.9, 0.9); }, 0.13f, 0.35f},
      {Pad, 0.1f, 0.0f},
  };
  for (int round = 0; round < static_cast<int>(std::size(kRounds)); ++round)
    if (Error err = addRound(score, round)) return std::unexpected(err);
  return FinishLoop(RenderLoop(score, 303),
                    {.room = 0.85, .damping = 0.4, .wet = 0.45, .dry = 0.85});
}

}  // namespace talvinor::content::sound

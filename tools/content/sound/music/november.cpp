#include <iterator>

#include "content/sound/instruments.hpp"
#include "content/sound/music/finish.hpp"
#include "content/sound/music/pieces.hpp"
#include "content/sound/notation.hpp"

namespace talvinor::content::sound {

namespace {

enum Part : size_t { kPad, kBass, kBell, kFlute };

struct Bar {
  const char* pad;
  const char* bass;
  const char* bell;  // the toll on the bar's first beat
};

// Fm, Db, Bbm, C, Fm, Ab, Db, C: one slow bar each.
constexpr Bar kRound[] = {
    {"F3 Ab3 C4", "F1", "F4"},    {"F3 Ab3 Db4", "Db2", "Db4"}, {"F3 Bb3 Db4", "Bb1", "Bb3"},
    {"E3 G3 C4", "C2", "C4"},     {"F3 Ab3 C4", "F1", "F4"},    {"Eb3 Ab3 C4", "Ab1", "Ab3"},
    {"F3 Ab3 Db4", "Db2", "Db4"}, {"E3 G3 Bb3", "C2", "C4"},
};

// A lonely, low line, sighing downwards.
constexpr const char* kLament =
    "C4 - - Ab3 | Db4 - C4 - | Bb3 - Ab3 G3 | G3 - - - | C4 - Eb4 Db4 | C4 - Ab3 - | "
    "F3 - G3 Ab3 | G3 - - - ";

// Three rounds: the bell and the dark chords, the lament above them, then the bells alone
// with the chords thinning back to how it began.
constexpr bool kLamentIn[] = {false, true, false};
constexpr int kRounds = static_cast<int>(std::size(kLamentIn));
constexpr int kBars = static_cast<int>(std::size(kRound));

Error addRound(Score& score, int index) {
  const double start = index * kBars * 4.0;
  for (int b = 0; b < kBars; ++b) {
    const double at = start + b * 4.0;
    if (Error err = AddChord(score, kPad, at, 4.0, kRound[b].pad, 0.5f)) return err;
    if (Error err = AddChord(score, kBass, at, 3.5, kRound[b].bass, 0.6f)) return err;
    if (Error err = AddChord(score, kBell, at, 1.0, kRound[b].bell, 0.7f)) return err;
    // A second, fainter toll late in the bar, like its echo from deeper in the rock.
    if (b % 2 == 1)
      if (Error err = AddChord(score, kBell, at + 2.5, 1.0, kRound[b].bell, 0.3f)) return err;
  }
  if (kLamentIn[index]) return AddLine(score, kFlute, start, 1.0, kLament, 0.6f);
  return {};
}

}  // namespace

Result<Stereo> November() {
  Score score;
  score.bpm = 56.0;
  score.bars = kRounds * kBars;
  score.instruments = {
      {Pad, 0.3f, 0.0f},
      {Bass, 0.45f, 0.0f},
      {[](const PlayedNote& n) { return Bell(n, 1.41, 1.2, 2.2); }, 0.2f, -0.3f},
      {Flute, 0.3f, 0.25f},
  };
  for (int round = 0; round < kRounds; ++round)
    if (Error err = addRound(score, round)) return std::unexpected(err);
  return FinishLoop(RenderLoop(score, 404),
                    {.room = 0.95, .damping = 0.5, .wet = 0.55, .dry = 0.75});
}

}  // namespace talvinor::content::sound

#include <iterator>

#include "content/sound/instruments.hpp"
#include "content/sound/music/finish.hpp"
#include "content/sound/music/pieces.hpp"
#include "content/sound/notation.hpp"

namespace talvinor::content::sound {

namespace {

enum Part : size_t { kRight, kLeft, kBass };

// An eight-bar phrase: the left hand's chord per bar (broken as low, high, middle, high) and
// the right hand's tune in eighths.
struct Phrase {
  const char* chords[8];
  const char* bass[8];
  const char* tune;
};

constexpr Phrase kA = {{"C3 E3 G3", "B2 D3 G3", "A2 C3 E3", "G2 B2 E3", "A2 C3 F3", "G2 C3 E3",
                        "A2 D3 F3", "B2 D3 G3"},
                       {"C2", "B1", "A1", "E2", "F2", "C2", "D2", "G1"},
                       "E5 - G5 - C6 - G5 E5 | D5 - G5 - B5 - D6 B5 | C6 - B5 A5 E5 - A5 - | "
                       "G5 - F#5 E5 B4 - E5 - | A5 - C6 A5 F5 - A5 - | G5 - E5 C5 E5 - G5 - | "
                       "F5 E5 D5 F5 A5 - F5 D5 | B4 - D5 - G5 - - - "};
constexpr Phrase kB = {{"C3 E3 G3", "A2 C3 F3", "B2 D3 G3", "C3 E3 G3", "A2 C3 E3", "A2 D3 F3",
                        "B2 D3 F3", "C3 E3 G3"},
                       {"C2", "F2", "G2", "C2", "A1", "D2", "G1", "C2"},
                       "C6 - B5 C6 G5 - E5 - | A5 G5 F5 A5 C6 - A5 - | B5 A5 G5 B5 D6 - B5 - | "
                       "C6 - G5 - E5 - C5 - | E5 D5 C5 E5 A5 - E5 - | F5 E5 D5 F5 A5 - D6 - | "
                       "B5 - A5 G5 F5 - D5 - | C5 - - - . . . . "};

// The first half plainly, the second with a low bass under the left hand.
struct Round {
  const Phrase* phrase;
  bool bass;
};
constexpr Round kRounds[] = {{&kA, false}, {&kB, false}, {&kA, true}, {&kB, true}};

Error addRound(Score& score, int index) {
  const Round& round = kRounds[index];
  const double start = index * 32.0;
  for (int b = 0; b < 8; ++b) {
    const double at = start + b * 4.0;
    if (Error err =
            AddArpeggio(score, kLeft, at, 0.5, round.phrase->chords[b], "0 2 1 2 0 2 1 2", 0.45f))
      return err;
    if (round.bass)
      if (Error err = AddChord(score, kBass, at, 2.0, round.phrase->bass[b], 0.55f)) return err;
  }
  const size_t first = score.notes.size();
  if (Error err = AddLine(score, kRight, start, 0.5, round.phrase->tune, 0.6f)) return err;
  // A player's touch: the notes on the beat a little stronger.
  for (size_t i = first; i < score.notes.size(); ++i)
    if (static_cast<int>(score.notes[i].beat * 2.0) % 2 == 0) score.notes[i].velocity = 0.7f;
  return {};
}

}  // namespace

Result<Stereo> SonataK132() {
  Score score;
  score.bpm = 100.0;
  score.bars = static_cast<int>(std::size(kRounds)) * 8;
  score.instruments = {
      // A harpsichord's bright, quickly fading strings, the two hands a little apart.
      {[](const PlayedNote& n) { return Pluck(n, 0.95); }, 0.4f, 0.2f},
      {[](const PlayedNote& n) { return Pluck(n, 0.75); }, 0.3f, -0.2f},
      {[](const PlayedNote& n) { return Pluck(n, 0.6); }, 0.35f, -0.1f},
  };
  for (int round = 0; round < static_cast<int>(std::size(kRounds)); ++round)
    if (Error err = addRound(score, round)) return std::unexpected(err);
  return FinishLoop(RenderLoop(score, 505), {.room = 0.6, .damping = 0.5, .wet = 0.3, .dry = 0.95});
}

}  // namespace talvinor::content::sound

#include <iterator>

#include "content/sound/instruments.hpp"
#include "content/sound/music/finish.hpp"
#include "content/sound/music/pieces.hpp"
#include "content/sound/notation.hpp"

namespace talvinor::content::sound {

namespace {

enum Part : size_t { kGuitar, kBass, kPad, kFlute, kBell };

// A bar of six eighths (two lilting groups of three): the bass, and the guitar's chord
// broken over the bar.
struct Bar {
  const char* bass;
  const char* chord;  // lowest first
};

// The Spanish descent Am G F E twice, then Dm Am E Am and F C E E: eight bars each half.
constexpr Bar kRound[] = {
    {"A1", "A2 E3 A3 C4"}, {"G1", "G2 D3 G3 B3"}, {"F1", "F2 C3 F3 A3"},  {"E1", "E2 B2 E3 G#3"},
    {"A1", "A2 E3 A3 C4"}, {"G1", "G2 D3 G3 B3"}, {"F1", "F2 C3 F3 A3"},  {"E1", "E2 B2 E3 G#3"},
    {"D2", "D3 A3 D4 F4"}, {"A1", "A2 E3 A3 C4"}, {"E1", "E2 B2 E3 G#3"}, {"A1", "A2 E3 A3 C4"},
    {"F1", "F2 C3 F3 A3"}, {"C2", "C3 G3 C4 E4"}, {"E1", "E2 B2 E3 G#3"}, {"E1", "E2 B2 D3 G#3"},
};

// The tune in eighths, six to a bar, warm and swaying.
constexpr const char* kTune =
    "E5 - - C5 - A4 | D5 - - B4 - G4 | C5 - A4 F4 - A4 | G#4 - - - - . | "
    "E5 - F5 E5 - C5 | D5 - E5 D5 - B4 | C5 - D5 C5 - A4 | B4 - - G#4 - . | "
    "F5 - - E5 - D5 | E5 - - C5 - A4 | B4 - C5 D5 - E5 | C5 - - A4 - . | "
    "A5 - - G5 - F5 | G5 - - E5 - C5 | F5 - E5 D5 - B4 | E5 - - - - . ";

// The guitar alone, the flute's tune, the tune with bells glinting above, the guitar alone.
struct Round {
  bool flute;
  bool bells;
};
constexpr Round kRounds[] = {{false, false}, {true, false}, {true, true}, {false, false}};
constexpr int kBars = static_cast<int>(std::size(kRound));

Error addRound(Score& score, int index) {
  const double start = index * kBars * 6.0;
  const Round& round = kRounds[index];
  for (int b = 0; b < kBars; ++b) {
    const double at = start + b * 6.0;
    if (Error err = AddChord(score, kBass, at, 2.5, kRound[b].bass, 0.7f)) return err;
    if (Error err = AddChord(score, kBass, at + 3.0, 2.5, kRound[b].bass, 0.45f)) return err;
    if (Error err = AddArpeggio(score, kGuitar, at, 1.0, kRound[b].chord, "0 2 3 1 3 2", 0.5f))
      return err;
    if (round.flute)
      if (Error err = AddChord(score, kPad, at, 6.0, kRound[b].chord, 0.35f)) return err;
    if (round.bells) {
      const size_t first = score.notes.size();
      if (Error err = AddArpeggio(score, kBell, at + 0.5, 3.0, kRound[b].chord, "3 2", 0.4f))
        return err;
      for (size_t i = first; i < score.notes.size(); ++i) score.notes[i].pitch += 24;
    }
  }
  if (round.flute) return AddLine(score, kFlute, start, 1.0, kTune, 0.7f);
  return {};
}

}  // namespace

Result<Stereo> IslaDelSol() {
  Score score;
  score.bpm = 200.0;  // eighths: a bar of six lasts 1.8 seconds
  score.beatsPerBar = 6;
  score.bars = static_cast<int>(std::size(kRounds)) * kBars;
  score.instruments = {
      {[](const PlayedNote& n) { return Pluck(n, 0.55); }, 0.38f, -0.2f},
      {Bass, 0.45f, 0.0f},
      {Pad, 0.12f, 0.1f},
      {Flute, 0.32f, 0.2f},
      {[](const PlayedNote& n) { return Bell(n, 3.5, 0.8, 1.2); }, 0.1f, 0.4f},
  };
  for (int round = 0; round < static_cast<int>(std::size(kRounds)); ++round)
    if (Error err = addRound(score, round)) return std::unexpected(err);
  return FinishLoop(RenderLoop(score, 707),
                    {.room = 0.8, .damping = 0.35, .wet = 0.4, .dry = 0.85});
}

}  // namespace talvinor::content::sound

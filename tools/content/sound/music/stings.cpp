/*
 * Builds the intro's two logo stings as one-off pieces rather than loops: each function fills a
 * Score with notes for a few instruments using the notation helpers, then renders it once with a
 * tail and finishes it with reverb. Any note-writing error is returned at once as the failed
 * Result.
 */
#include "content/sound/instruments.hpp"
#include "content/sound/music/finish.hpp"
#include "content/sound/music/pieces.hpp"
#include "content/sound/notation.hpp"

namespace talvinor::content::sound {

Result<Stereo> GameSting() {
  enum Part : size_t { kPad, kBells, kBass, kGlass };
  Score score;
  score.bpm = 84.0;
  score.bars = 2;
  score.instruments = {
      {Pad, 0.35f, 0.0f},
      {[](const PlayedNote& n) { return Bell(n, 3.5, 1.2, 1.3); }, 0.3f, 0.0f},
      {Bass, 0.45f, 0.0f},
      {[](const PlayedNote& n) { return Bell(n, 1.41, 0.5, 2.5); }, 0.2f, 0.0f},
  };
  // A rising figure that stops on the ninth and answers itself an octave up.
  if (Error err = AddChord(score, kPad, 0.0, 5.0, "D3 A3 E4 F#4", 0.7f))
    return std::unexpected(err);
  if (Error err = AddChord(score, kBass, 0.0, 5.0, "D2", 0.7f)) return std::unexpected(err);
  // Eighth-note steps: D5 at beat 0, A5 at 0.5, F#5 at 1.0, C#6 at 1.5, then E6 at 2.0 held by the
  // three holds to 2 beats, and A6 alone at beat 4.0.
  if (Error err = AddLine(score, kBells, 0.0, 0.5, "D5 A5 F#5 C#6 E6 - - - A6", 0.7f))
    return std::unexpected(err);
  // Lands on beat 4.0, together with the bells' final A6.
  if (Error err = AddChord(score, kGlass, 4.0, 1.0, "D6 A6", 0.8f)) return std::unexpected(err);
  // Every note's pan is overwritten. The bells alternate sides by their index in the whole note
  // list, so D5 (index 5, after four pad notes and the bass) goes right and A5 goes left. All
  // other notes are centred.
  for (size_t i = 0; i < score.notes.size(); ++i)
    score.notes[i].pan = score.notes[i].instrument == kBells ? (i % 2 ? 0.4f : -0.4f) : 0.0f;
  return FinishOnce(RenderOnce(score, 303, 2.5),
                    {.room = 0.85, .damping = 0.35, .wet = 0.45, .dry = 0.85}, 1.5);
}

Result<Stereo> ProducerSting() {
  enum Part : size_t { kBrass, kDrum, kBells };
  Score score;
  score.bpm = 100.0;
  score.bars = 1;
  score.instruments = {
      {Brass, 0.4f, 0.0f},
      {Kick, 0.6f, 0.0f},
      {[](const PlayedNote& n) { return Bell(n, 3.5, 1.0, 1.0); }, 0.22f, 0.25f},
  };
  // Two short calls on the dominant, then the tonic held, with a bell arpeggio above.
  const struct {
    double beat, beats;
    const char* pitches;
  } calls[] = {{0.0, 0.4, "A3 D4 F#4"}, {0.75, 0.2, "A3 D4 F#4"}, {1.0, 2.5, "G3 B3 D4 G4"}};
  // The brass chords start at beats 0, 0.75 and 1.0. The second call ends at 0.95, just before the
  // held chord.
  for (const auto& call : calls)
    if (Error err = AddChord(score, kBrass, call.beat, call.beats, call.pitches, 0.8f))
      return std::unexpected(err);
  // Kicks on beats 0 and 1 mark the first call and the held chord.
  if (Error err = AddLine(score, kDrum, 0.0, 1.0, "C2 C2", 0.9f)) return std::unexpected(err);
  // Sixteenth steps from beat 1.0 give G5, B5, D6 and G6 at 1.0, 1.25, 1.5 and 1.75, climbing over
  // the held G chord.
  if (Error err = AddLine(score, kBells, 1.0, 0.25, "G5 B5 D6 G6", 0.6f))
    return std::unexpected(err);
  return FinishOnce(RenderOnce(score, 404, 1.8),
                    {.room = 0.7, .damping = 0.4, .wet = 0.35, .dry = 0.9}, 1.0);
}

}  // namespace talvinor::content::sound

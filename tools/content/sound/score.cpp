/*
 * Turns a Score into stereo samples by asking each note's instrument voice for its samples and
 * adding them, panned and scaled, at the note's start. RenderLoop makes a buffer exactly the
 * piece's length and passes the loop flag on to AddPanned. RenderOnce adds `tail` seconds and
 * passes no loop flag.
 */
#include "content/sound/score.hpp"

#include <cmath>

#include "content/sound/mix.hpp"

namespace talvinor::content::sound {

// Equal temperament around pitch 69 at 440 Hz: pitch 81 gives 440 * 2^(12/12) = 880 Hz, and pitch
// 57 gives 220 Hz.
double PitchHz(int pitch) { return 440.0 * std::pow(2.0, (pitch - 69) / 12.0); }

namespace {

Stereo render(const Score& score, uint64_t seed, double tail, bool loop) {
  Stereo out(Samples(score.Seconds() + tail));
  const double spb = score.SecondsPerBeat();
  for (size_t i = 0; i < score.notes.size(); ++i) {
    const Note& note = score.notes[i];
    const Instrument& inst = score.instruments.at(note.instrument);
    // The note index is added to the scaled render seed, so within one render every note gets its
    // own noise seed.
    const PlayedNote played{PitchHz(note.pitch), note.beats * spb, note.velocity,
                            seed * 1000003u + i};
    const Mono samples = inst.voice(played);
    // Start in samples: at 90 bpm a beat lasts 2/3 s, so beat 4 lands at 2.667 s * 44100 = 117600.
    // The modulo wraps a start at or past the buffer's end back into it.
    const size_t at = static_cast<size_t>(std::llround(note.beat * spb * kRate));
    AddPanned(out, samples, at % out.Frames(), inst.gain, inst.pan + note.pan, loop);
  }
  return out;
}

}  // namespace

Stereo RenderLoop(const Score& score, uint64_t seed) { return render(score, seed, 0.0, true); }

Stereo RenderOnce(const Score& score, uint64_t seed, double tail) {
  return render(score, seed, tail, false);
}

}  // namespace talvinor::content::sound

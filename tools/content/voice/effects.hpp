#pragma once

#include <span>
#include <vector>

#include "content/voice/wav.hpp"

namespace talvinor::content::voice {

// One voice of a chorus: its sound, how late it starts and how loud it is.
struct Layer {
  const Wave* wave = nullptr;
  float delaySeconds = 0;
  float gain = 1;
};

// Mixes the layers at the rate of the first. Each layer is first stretched to the length of the
// first one (when it is within 15 % of it), so that the voices say every word together and
// differ only by their delay and a slight shift of pitch.
[[nodiscard]] Wave MixChorus(std::span<const Layer> layers);

// A room around the voice: a small network of damped echoes (four combs, two all-passes).
struct Room {
  float size = 1;         // scales the echo delays
  float feedback = 0.7f;  // how long the echoes ring, below 1
  float damping = 0.3f;   // how much each echo loses of its highs, 0 to 1
  float wet = 0.25f;      // share of the echoes in the result
  float tailSeconds = 1;  // silence added so that the echoes can die away
};

void AddRoom(Wave& wave, const Room& room);

// Evens out the loudness of speech: wherever it rises above the threshold (in dB below the
// loudest sample) it is pressed down by the ratio, so quiet syllables carry nearly as well as loud
// ones and the line as a whole can be played louder before its peaks reach full scale. The
// loudness it follows is the peak of the sound nearby, before and after, fading over the release
// time: it never lets a sudden peak through, and it changes too slowly to distort the voice.
struct Compressor {
  float thresholdDb = -24;
  float ratio = 4;
  float releaseSeconds = 0.06f;
};

void Compress(Wave& wave, const Compressor& compressor);

// Softens the highs with a one-pole low-pass filter.
void LowPass(Wave& wave, float cutoffHz);

// Scales the sound so its loudest sample has the given magnitude, and fades in and out over a
// few milliseconds so the voice starts and ends without a click.
void Finish(Wave& wave, float peak);

}  // namespace talvinor::content::voice

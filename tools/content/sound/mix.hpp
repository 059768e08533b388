#pragma once

#include <vector>

#include "content/sound/signal.hpp"

namespace talvinor::content::sound {

// Adds src × gain into dst from sample `at` on; what runs past dst's end is dropped.
void Add(Mono& dst, const Mono& src, size_t at, float gain = 1.0f);

// Adds a mono sound into a stereo buffer at a place between left (−1) and right (+1) with
// equal loudness everywhere. With `wrap` the buffer is a loop: what runs past its end goes
// on from its start, as it would sound when the loop repeats.
void AddPanned(Stereo& dst, const Mono& src, size_t at, float gain, float pan, bool wrap);

// Scales so that the largest magnitude is `peak` (a silent sound stays silent).
void Normalize(Mono& sound, float peak);
void Normalize(Stereo& sound, float peak);

// Scales a stereo sound to a loudness: its RMS over both sides becomes `rms`, unless that would
// lift its largest magnitude above `peak`, which then decides. A silent sound stays silent.
void NormalizeLoudness(Stereo& sound, float rms, float peak);

// Removes a constant offset (the mean). Unlike a high-pass filter it keeps a loop a loop.
void RemoveDc(Mono& sound);

// Short linear fades at both ends, so a one-shot starts and stops without a click.
void FadeEdges(Mono& sound, double fadeIn, double fadeOut);

// The last steps of a one-shot effect: no offset, a fade to silence over its last `fadeOut`
// seconds (so it stops without a click) and its loudest sample at `peak`.
void FinishEffect(Mono& sound, double fadeOut, float peak);

// The sound backwards.
Mono Reversed(const Mono& sound);

// Left and right samples alternating, as the encoder wants them.
std::vector<float> Interleave(const Stereo& sound);

}  // namespace talvinor::content::sound

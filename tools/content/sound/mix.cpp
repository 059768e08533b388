/*
 * Mixes, rescales and shapes float sample buffers in place. It adds mono sounds into mono or
 * stereo buffers, normalizes to a peak or an RMS, removes a DC offset and fades the ends. Each
 * scaling function measures the peak with peakOf and applies a single factor with scale, so a
 * sound's shape is kept while its size changes.
 */
#include "content/sound/mix.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace talvinor::content::sound {

namespace {

float peakOf(const Mono& sound) {
  float peak = 0.0f;
  for (float s : sound) peak = std::max(peak, std::abs(s));
  return peak;
}

void scale(Mono& sound, float factor) {
  for (float& s : sound) s *= factor;
}

}  // namespace

void Add(Mono& dst, const Mono& src, size_t at, float gain) {
  // The loop is bounded by both src's length and dst's length, so an `at` past dst's end adds
  // nothing.
  for (size_t i = 0; i < src.size() && at + i < dst.size(); ++i) dst[at + i] += src[i] * gain;
}

void AddPanned(Stereo& dst, const Mono& src, size_t at, float gain, float pan, bool wrap) {
  const size_t n = dst.Frames();
  if (n == 0) return;
  // Pan −1..1 maps to an angle of 0..π/2, and using cos and sin keeps left² + right² constant. The
  // √2 makes each side's gain 1 at the centre: pan 0 gives π/4, where cos = sin = 0.707, and 0.707
  // × √2 = 1.
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4.0;
  const float left = gain * static_cast<float>(std::cos(angle) * std::sqrt(2.0));
  const float right = gain * static_cast<float>(std::sin(angle) * std::sqrt(2.0));
  for (size_t i = 0; i < src.size(); ++i) {
    size_t j = at + i;
    if (j >= n) {
      if (!wrap) break;
      // A source longer than the buffer wraps more than once, and each pass adds on top of the
      // last.
      j %= n;
    }
    dst.left[j] += src[i] * left;
    dst.right[j] += src[i] * right;
  }
}

void Normalize(Mono& sound, float peak) {
  const float current = peakOf(sound);
  if (current > 0.0f) scale(sound, peak / current);
}

void Normalize(Stereo& sound, float peak) {
  const float current = std::max(peakOf(sound.left), peakOf(sound.right));
  if (current <= 0.0f) return;
  scale(sound.left, peak / current);
  scale(sound.right, peak / current);
}

void NormalizeLoudness(Stereo& sound, float rms, float peak) {
  const float loudest = std::max(peakOf(sound.left), peakOf(sound.right));
  if (loudest <= 0.0f) return;
  double sum = 0.0;
  for (const Mono* side : {&sound.left, &sound.right}) {
    for (float s : *side) sum += static_cast<double>(s) * s;
  }
  const double current =
      std::sqrt(sum / static_cast<double>(sound.left.size() + sound.right.size()));
  // The smaller factor wins. Example: an RMS of 0.02 with a peak of 0.5, a target RMS of 0.079 and
  // a peak limit of 0.8 give min(3.95, 1.6) = 1.6.
  const float factor = std::min(static_cast<float>(rms / current), peak / loudest);
  scale(sound.left, factor);
  scale(sound.right, factor);
}

void RemoveDc(Mono& sound) {
  if (sound.empty()) return;
  const double mean = std::accumulate(sound.begin(), sound.end(), 0.0) / sound.size();
  for (float& s : sound) s -= static_cast<float>(mean);
}

void FadeEdges(Mono& sound, double fadeIn, double fadeOut) {
  const size_t n = sound.size();
  const size_t in = std::min(n, Samples(fadeIn)), out = std::min(n, Samples(fadeOut));
  // The ramp starts at 0 on the first sample and reaches (in − 1) / in just before the unfaded
  // part.
  for (size_t i = 0; i < in; ++i) sound[i] *= static_cast<float>(i) / in;
  // This counts back from the last sample, which gets factor 0, so the final sample is silent.
  for (size_t i = 0; i < out; ++i) sound[n - 1 - i] *= static_cast<float>(i) / out;
}

void FinishEffect(Mono& sound, double fadeOut, float peak) {
  RemoveDc(sound);  // first: removing an offset after the fade would lift the silent end
  FadeEdges(sound, 0.0, fadeOut);
  Normalize(sound, peak);
}

Mono Reversed(const Mono& sound) { return Mono(sound.rbegin(), sound.rend()); }

std::vector<float> Interleave(const Stereo& sound) {
  std::vector<float> out(sound.Frames() * 2);
  for (size_t i = 0; i < sound.Frames(); ++i) {
    out[2 * i] = sound.left[i];
    out[2 * i + 1] = sound.right[i];
  }
  return out;
}

}  // namespace talvinor::content::sound

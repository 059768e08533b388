/*
 * Voice effects that work on a mono Wave. MixChorus builds a new Wave from several layers. The
 * others change the Wave in place: a comb and all-pass room that lengthens it by a silent tail, a
 * compressor driven by a peak envelope that looks both before and after each sample, a one-pole
 * low-pass, and Finish, which normalises to a peak and fades both ends.
 */
#include "content/voice/effects.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace talvinor::content::voice {

namespace {

// The sound resampled to a new length by linear interpolation.
std::vector<float> stretched(const std::vector<float>& in, std::size_t length) {
  // An empty input or a zero length gives silence of the requested length.
  if (in.empty() || length == 0) return std::vector<float>(length, 0.0f);
  std::vector<float> out(length);
  // Step maps the last output index onto the last input index. With 5 input and 9 output samples
  // the step is 0.5, so output 3 reads halfway between in[1] and in[2]. A length of 1 gives a step
  // of 0 and copies in[0].
  const double step = length > 1 ? static_cast<double>(in.size() - 1) / (length - 1) : 0.0;
  for (std::size_t i = 0; i < length; ++i) {
    const double at = i * step;
    const auto j = static_cast<std::size_t>(at);
    const double frac = at - j;
    // At the last input sample there is nothing after it, so that sample is held.
    const float next = j + 1 < in.size() ? in[j + 1] : in[j];
    out[i] = static_cast<float>(in[j] * (1.0 - frac) + next * frac);
  }
  return out;
}

// Feedback comb with a one-pole low-pass inside the loop. Each echo returns after the delay,
// scaled by feedback, and loses more of its highs the higher the damping. The delay is at least
// one sample.
class Comb {
 public:
  Comb(std::size_t delay, float feedback, float damping)
      : line_(std::max<std::size_t>(delay, 1), 0.0f), feedback_(feedback), damping_(damping) {}
  float Step(float in) {
    const float out = line_[pos_];
    store_ = out * (1 - damping_) + store_ * damping_;
    line_[pos_] = in + store_ * feedback_;
    pos_ = (pos_ + 1) % line_.size();
    return out;
  }

 private:
  std::vector<float> line_;
  std::size_t pos_ = 0;
  float store_ = 0;
  float feedback_;
  float damping_;
};

// All-pass diffuser with a fixed gain of 0.5. It smears the echoes in time without favouring any
// frequency.
class AllPass {
 public:
  explicit AllPass(std::size_t delay) : line_(std::max<std::size_t>(delay, 1), 0.0f) {}
  float Step(float in) {
    const float delayed = line_[pos_];
    const float out = delayed - kGain * in;
    line_[pos_] = in + kGain * delayed;
    pos_ = (pos_ + 1) % line_.size();
    return out;
  }

 private:
  static constexpr float kGain = 0.5f;
  std::vector<float> line_;
  std::size_t pos_ = 0;
};

}  // namespace

Wave MixChorus(std::span<const Layer> layers) {
  Wave mix;
  // With no layers, or with no wave in the first, the result is an empty Wave with rate 0.
  if (layers.empty() || layers[0].wave == nullptr) return mix;
  mix.rate = layers[0].wave->rate;
  const std::size_t lead = layers[0].wave->samples.size();
  for (const Layer& layer : layers) {
    const std::vector<float>& own = layer.wave->samples;
    const double ratio = lead > 0 ? static_cast<double>(own.size()) / lead : 1.0;
    // A layer between 85 % and 115 % of the lead's length is resampled to the lead's length. With
    // a lead of 10000 samples, a layer of 11000 samples (ratio 1.1) is stretched to 10000. Layers
    // outside that range are mixed unchanged.
    const std::vector<float> voice = ratio > 0.85 && ratio < 1.15 ? stretched(own, lead) : own;
    // The delay is converted at the lead's rate: 0.017 s at 22050 Hz gives 375 samples.
    const auto offset = static_cast<std::size_t>(std::lround(layer.delaySeconds * mix.rate));
    if (mix.samples.size() < offset + voice.size()) mix.samples.resize(offset + voice.size(), 0);
    for (std::size_t i = 0; i < voice.size(); ++i) mix.samples[offset + i] += voice[i] * layer.gain;
  }
  return mix;
}

void AddRoom(Wave& wave, const Room& room) {
  // Echo delays in seconds, mutually prime in samples at common rates, as in the classic design.
  constexpr std::array<float, 4> kCombs = {0.0297f, 0.0371f, 0.0411f, 0.0437f};
  constexpr std::array<float, 2> kAllPasses = {0.0050f, 0.0017f};
  const auto samples = [&](float seconds) {
    // Delays scale with room size: 0.0297 s * 0.8 * 22050 Hz rounds to 524 samples.
    return static_cast<std::size_t>(std::lround(seconds * room.size * wave.rate));
  };
  std::vector<Comb> combs;
  for (float d : kCombs) combs.emplace_back(samples(d), room.feedback, room.damping);
  std::vector<AllPass> passes;
  for (float d : kAllPasses) passes.emplace_back(samples(d));

  // The appended silence gives the combs room to ring on after the voice ends.
  wave.samples.resize(wave.samples.size() + static_cast<std::size_t>(room.tailSeconds * wave.rate),
                      0.0f);
  // Each sample passes through the four combs in parallel. Their average then goes through the two
  // all-passes in series and is blended with the dry sample by `wet`.
  for (float& s : wave.samples) {
    float echo = 0;
    for (Comb& c : combs) echo += c.Step(s);
    echo /= static_cast<float>(combs.size());
    for (AllPass& p : passes) echo = p.Step(echo);
    s = s * (1 - room.wet) + echo * room.wet;
  }
}

void Compress(Wave& wave, const Compressor& compressor) {
  std::vector<float>& s = wave.samples;
  // Per-sample decay factor for the envelope, so a held peak falls to 1/e over the release time.
  const float fade = std::exp(-1 / (compressor.releaseSeconds * static_cast<float>(wave.rate)));
  std::vector<float> envelope(s.size());
  float level = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    envelope[i] = level = std::max(std::abs(s[i]), level * fade);
  level = 0;
  // This backward pass lets the envelope rise before a peak as well as fall after it. Taking the
  // larger of the two passes keeps the gain already lowered when a peak arrives.
  for (std::size_t i = s.size(); i-- > 0;) {
    level = std::max(std::abs(s[i]), level * fade);
    envelope[i] = std::max(envelope[i], level);
  }
  const float loudest =
      envelope.empty() ? 0.0f : *std::max_element(envelope.begin(), envelope.end());
  // The threshold is relative to the loudest envelope value: -24 dB is a factor of about 0.063. A
  // silent wave gives a threshold of 0, which no envelope value exceeds.
  const float threshold = loudest * std::pow(10.0f, compressor.thresholdDb / 20);
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Gain (env/threshold)^(1/ratio - 1): with ratio 4 and an envelope of 4 times the threshold,
    // the gain is 4^-0.75, about 0.354, so the level comes out near 1.41 times the threshold.
    if (envelope[i] > threshold)
      s[i] *= std::pow(envelope[i] / threshold, 1 / compressor.ratio - 1);
  }
}

void LowPass(Wave& wave, float cutoffHz) {
  // Smoothing coefficient for the cutoff: at 4500 Hz and a rate of 22050 Hz, a is about 0.72 of
  // the step toward each new sample.
  const float a = 1 - std::exp(-2 * 3.14159265f * cutoffHz / static_cast<float>(wave.rate));
  float state = 0;
  for (float& s : wave.samples) {
    state += a * (s - state);
    s = state;
  }
}

void Finish(Wave& wave, float peak) {
  float loudest = 0;
  for (float s : wave.samples) loudest = std::max(loudest, std::abs(s));
  // A silent wave is left unscaled, which avoids dividing by zero.
  if (loudest > 0) {
    for (float& s : wave.samples) s *= peak / loudest;
  }
  // The fade lasts 5 ms (110 samples at 22050 Hz), capped at half the wave so the fade-in and
  // fade-out never overlap.
  const std::size_t fade =
      std::min(wave.samples.size() / 2, static_cast<std::size_t>(wave.rate / 200));
  for (std::size_t i = 0; i < fade; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(fade);
    wave.samples[i] *= g;
    wave.samples[wave.samples.size() - 1 - i] *= g;
  }
}

}  // namespace talvinor::content::voice

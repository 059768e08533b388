#include "content/sound/reverb.hpp"

#include <array>
#include <cstddef>
#include <vector>

namespace talvinor::content::sound {

namespace {

// Delay lengths in samples at 44.1 kHz, mutually prime-ish so the echoes do not line up.
constexpr std::array<size_t, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<size_t, 4> kAllPasses = {556, 441, 341, 225};
constexpr size_t kSpread = 23;  // extra delay of the right side
constexpr float kInputGain = 0.015f;

class Comb {
 public:
  explicit Comb(size_t length) : buffer_(length, 0.0f) {}
  float Process(float in, float feedback, float damp) {
    const float out = buffer_[pos_];
    filtered_ = out * (1.0f - damp) + filtered_ * damp;
    buffer_[pos_] = in + filtered_ * feedback;
    if (++pos_ == buffer_.size()) pos_ = 0;
    return out;
  }

 private:
  std::vector<float> buffer_;
  size_t pos_ = 0;
  float filtered_ = 0.0f;
};

class AllPass {
 public:
  explicit AllPass(size_t length) : buffer_(length, 0.0f) {}
  float Process(float in) {
    const float delayed = buffer_[pos_];
    buffer_[pos_] = in + delayed * 0.5f;
    if (++pos_ == buffer_.size()) pos_ = 0;
    return delayed - in;
  }

 private:
  std::vector<float> buffer_;
  size_t pos_ = 0;
};

// One side of the room; runs over `passes` copies of its input back to back and keeps the
// last, so that with two passes the room is already ringing with the end when the start comes.
Mono roomSide(const Mono& dry, const Mono& other, const ReverbParams& p, size_t spread,
              int passes) {
  std::vector<Comb> combs;
  std::vector<AllPass> allPasses;
  for (size_t length : kCombs) combs.emplace_back(length + spread);
  for (size_t length : kAllPasses) allPasses.emplace_back(length + spread);
  const float feedback = static_cast<float>(0.7 + 0.28 * p.room);
  const float damp = static_cast<float>(p.damping * 0.4);
  const size_t n = dry.size();
  Mono out(n, 0.0f);
  for (int pass = 0; pass < passes; ++pass) {
    for (size_t i = 0; i < n; ++i) {
      const float in = (dry[i] + other[i]) * kInputGain;
      float sum = 0.0f;
      for (Comb& c : combs) sum += c.Process(in, feedback, damp);
      for (AllPass& a : allPasses) sum = a.Process(sum);
      out[i] = sum;
    }
  }
  return out;
}

Stereo room(const Stereo& in, const ReverbParams& p, int passes) {
  const Mono wetLeft = roomSide(in.left, in.right, p, 0, passes);
  const Mono wetRight = roomSide(in.left, in.right, p, kSpread, passes);
  Stereo out(in.Frames());
  const float wet = static_cast<float>(p.wet), dry = static_cast<float>(p.dry);
  for (size_t i = 0; i < in.Frames(); ++i) {
    out.left[i] = in.left[i] * dry + wetLeft[i] * wet;
    out.right[i] = in.right[i] * dry + wetRight[i] * wet;
  }
  return out;
}

}  // namespace

Stereo Reverb(const Stereo& in, const ReverbParams& params) { return room(in, params, 1); }

Stereo ReverbLoop(const Stereo& in, const ReverbParams& params) { return room(in, params, 2); }

Mono ReverbMono(const Mono& in, const ReverbParams& params, double tail) {
  Stereo padded(in.size() + Samples(tail));
  for (size_t i = 0; i < in.size(); ++i) padded.left[i] = padded.right[i] = in[i] * 0.5f;
  const Stereo wet = Reverb(padded, params);
  Mono out(wet.Frames());
  for (size_t i = 0; i < out.size(); ++i) out[i] = wet.left[i] + wet.right[i];
  return out;
}

}  // namespace talvinor::content::sound

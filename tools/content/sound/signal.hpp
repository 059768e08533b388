#pragma once

#include <cstddef>
#include <vector>

namespace talvinor::content::sound {

// Every sound and music of the game is made and stored at this rate.
inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

using Mono = std::vector<float>;

struct Stereo {
  Mono left;
  Mono right;

  explicit Stereo(size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
  size_t Frames() const { return left.size(); }
};

inline size_t Samples(double seconds) { return static_cast<size_t>(seconds * kRate + 0.5); }

}  // namespace talvinor::content::sound

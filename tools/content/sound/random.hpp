#pragma once

#include <cstdint>

namespace talvinor::content::sound {

// A small seeded generator (splitmix64). Its numbers are the same on every machine and
// library, unlike the standard distributions, so made sounds are repeatable.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  // Uniform in [lo, hi).
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  // White noise sample in [-1, 1).
  float Noise() { return static_cast<float>(2.0 * Uniform() - 1.0); }

 private:
  uint64_t state_;
};

}  // namespace talvinor::content::sound

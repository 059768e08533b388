#pragma once

#include <cstdint>

namespace talvinor::content::paint {

// Seeded, platform-independent noise, so generated pictures come out the same on every run.

// A hash of a lattice point to [0, 1).
double Hash2(int x, int y, std::uint32_t seed);
// Smoothly interpolated lattice noise in [0, 1).
double ValueNoise(double x, double y, std::uint32_t seed);
// Sum of `octaves` layers of ValueNoise, each twice as fine and half as strong; in [0, 1).
double Fractal(double x, double y, int octaves, std::uint32_t seed);

// A small deterministic random source for scattering shapes.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  // Uniform in [0, 1).
  double Next();
  // Uniform in [lo, hi).
  double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

 private:
  std::uint64_t state_;
};

}  // namespace talvinor::content::paint

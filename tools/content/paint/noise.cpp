/*
 * Hashing lattice points feeds ValueNoise, which blends a cell's four hashed corners, and Fractal,
 * which sums ValueNoise layers; Random advances its own state on each Next call, so one seed
 * always gives the same sequence.
 */
#include "content/paint/noise.hpp"

#include <cmath>

namespace talvinor::content::paint {

double Hash2(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^
                    static_cast<std::uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  // Dividing the 32-bit hash by 2^32 keeps the result strictly below 1.
  return static_cast<double>(h) / 4294967296.0;
}

static double fade(double t) { return t * t * (3.0 - 2.0 * t); }

double ValueNoise(double x, double y, std::uint32_t seed) {
  const double fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const double tx = fade(x - fx), ty = fade(y - fy);
  const double a = Hash2(ix, iy, seed), b = Hash2(ix + 1, iy, seed);
  const double c = Hash2(ix, iy + 1, seed), d = Hash2(ix + 1, iy + 1, seed);
  // A bilinear blend of the corners with faded weights: at x = 2.5, tx = fade(0.5) = 0.5, an even
  // mix of columns 2 and 3.
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double Fractal(double x, double y, int octaves, std::uint32_t seed) {
  double sum = 0, weight = 0.5, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += weight * ValueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 101u);
    total += weight;
    x *= 2;
    y *= 2;
    weight *= 0.5;
  }
  // Needs octaves ≥ 1; dividing by the summed weights keeps the result in [0, 1).
  return sum / total;
}

double Random::Next() {
  // splitmix64
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits over 2^53 give a double in [0, 1).
  return static_cast<double>(z >> 11) / 9007199254740992.0;
}

}  // namespace talvinor::content::paint

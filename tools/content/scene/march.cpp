/*
 * Integer lattice points are hashed to floats, Noise3 blends the eight hashed corners of a unit
 * cell trilinearly, and Fbm3 sums Noise3 layers of rising frequency.
 */
#include "content/scene/march.hpp"

namespace talvinor::content::scene {

float Hash3(int x, int y, int z, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^
                    static_cast<std::uint32_t>(y) * 0xD8163841u ^
                    static_cast<std::uint32_t>(z) * 0xCB1AB31Fu ^ seed * 0x165667B1u;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  // The top 24 bits over 2^24 fit a float's mantissa exactly, so the result stays below 1.
  return static_cast<float>(h >> 8) / 16777216.0f;
}

float Noise3(Vec3 p, std::uint32_t seed) {
  const float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
  const int x = int(fx), y = int(fy), z = int(fz);
  auto fade = [](float t) { return t * t * (3 - 2 * t); };
  const float tx = fade(p.x - fx), ty = fade(p.y - fy), tz = fade(p.z - fz);
  auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  const float c00 = lerp(Hash3(x, y, z, seed), Hash3(x + 1, y, z, seed), tx);
  const float c10 = lerp(Hash3(x, y + 1, z, seed), Hash3(x + 1, y + 1, z, seed), tx);
  const float c01 = lerp(Hash3(x, y, z + 1, seed), Hash3(x + 1, y, z + 1, seed), tx);
  const float c11 = lerp(Hash3(x, y + 1, z + 1, seed), Hash3(x + 1, y + 1, z + 1, seed), tx);
  return lerp(lerp(c00, c10, ty), lerp(c01, c11, ty), tz);
}

float Fbm3(Vec3 p, int octaves, std::uint32_t seed) {
  float sum = 0, weight = 0.5f, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += weight * Noise3(p, seed + static_cast<std::uint32_t>(i) * 101u);
    total += weight;
    // Scaling by 2.03 rather than 2 keeps the integer lattice of one layer from mapping onto
    // lattice points of the next.
    p = p * 2.03f;
    weight *= 0.5f;
  }
  // Needs octaves ≥ 1, else total stays 0.
  return sum / total;
}

}  // namespace talvinor::content::scene

/*
 * A single Mersenne Twister engine, created on first use, feeds RandStr; until SeedRand runs, it
 * gives its default-seeded sequence.
 */
#include <random>

#include "core/low/low.hpp"

namespace talvinor::low {

namespace {
std::mt19937_64& source() {
  static std::mt19937_64 engine;
  return engine;
}
}  // namespace

void SeedRand(std::uint64_t seed) { source().seed(seed); }

std::string RandStr(const std::vector<std::string>& list) {
  if (list.empty()) return {};
  // The bounds are inclusive, so size minus one is the last index.
  std::uniform_int_distribution<std::size_t> index(0, list.size() - 1);
  return list[index(source())];
}

}  // namespace talvinor::low

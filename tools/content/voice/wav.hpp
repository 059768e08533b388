#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/error.hpp"

namespace talvinor::content::voice {

// A mono sound in samples of [-1, 1].
struct Wave {
  int rate = 0;
  std::vector<float> samples;
};

// Reads a RIFF WAVE file of 16-bit PCM, as the speech synthesiser writes it. Several channels
// are averaged to one.
[[nodiscard]] Result<Wave> ParseWav(std::span<const std::uint8_t> bytes);

}  // namespace talvinor::content::voice

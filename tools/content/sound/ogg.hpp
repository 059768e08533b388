#pragma once

#include <filesystem>
#include <span>

#include "core/error.hpp"

namespace talvinor::content::sound {

// Encodes interleaved samples in [-1, 1] as an OGG Vorbis file. The output is the same bytes for
// the same samples, so made content stays deterministic.
[[nodiscard]] Error WriteOgg(const std::filesystem::path& path, std::span<const float> samples,
                             int channels, int rate = 44100, float quality = 0.4f);

}  // namespace talvinor::content::sound

#pragma once

#include <filesystem>

#include "core/error.hpp"

namespace talvinor::content::scene {

// Renders every location's panorama, flat picture, pieces and portraits into the data
// folder, and writes the zone and piece files from the same scene descriptions.
[[nodiscard]] talvinor::Error MakeScenes(const std::filesystem::path& dataDir);

}  // namespace talvinor::content::scene

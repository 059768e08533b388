#pragma once

#include <filesystem>

#include "content/made.hpp"
#include "core/error.hpp"

namespace talvinor::content {

// The twelve pointer pictures of "cursors/", 32 × 32, each centred on its hot spot.
[[nodiscard]] Result<Made> MakeCursors(const std::filesystem::path& dataDir);

}  // namespace talvinor::content

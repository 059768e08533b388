#pragma once

#include <filesystem>

#include "content/made.hpp"
#include "core/error.hpp"

namespace talvinor::content {

// The seven inventory pictures of "items/", each filling a 72 × 72 slot.
[[nodiscard]] Result<Made> MakeItems(const std::filesystem::path& dataDir);

}  // namespace talvinor::content

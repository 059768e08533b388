#pragma once

#include <filesystem>

#include "content/made.hpp"
#include "core/error.hpp"

namespace talvinor::content {

// Writes one PNG showing every made picture at its real size with its label, read back from
// the data folder (so the sheet shows exactly what the game will load).
[[nodiscard]] Error WriteContactSheet(const std::filesystem::path& dataDir, const Made& made,
                                      const std::filesystem::path& sheet);

}  // namespace talvinor::content

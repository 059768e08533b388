#pragma once

#include <filesystem>
#include <span>

#include "core/error.hpp"

namespace talvinor::content {

// One font the game loads from "fonts/", and the Debian font file it is copied from.
struct FontSource {
  const char* name;                    // file name in the game's font folder
  const char* file;                    // installed font file
  const char* licence;                 // the package's copyright and licence text
  const char* extraLicence = nullptr;  // the full licence, where the first only names it
};

// The eight font files the game's font list names.
std::span<const FontSource> GameFonts();

// Copies every game font into dataDir/fonts/ with its licence text beside it
// ("<name>.licence.txt").
[[nodiscard]] Error CopyFonts(const std::filesystem::path& dataDir);

}  // namespace talvinor::content

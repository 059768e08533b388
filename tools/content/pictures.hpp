#pragma once

#include <filesystem>

#include "content/made.hpp"
#include "core/error.hpp"

namespace talvinor::content {

// The book's paper page "master/paperpage.webp", sized so the open book fits a 1280 × 720
// screen.
[[nodiscard]] Result<Made> MakeBookPage(const std::filesystem::path& dataDir);

// The menu background, the title and the credits background of "meta/". Uses the game's
// copied fonts, so the fonts must be in place first.
[[nodiscard]] Result<Made> MakeMetaPictures(const std::filesystem::path& dataDir);

// The three intro logos of "meta/": the game's logo (a frame folder that plays once), the
// maker's animated logo, which sits in the middle of the game's logo, and the producer's.
[[nodiscard]] Result<Made> MakeLogos(const std::filesystem::path& dataDir);

}  // namespace talvinor::content

#pragma once

#include <array>
#include <cstdint>

#include "core/error.hpp"
#include "core/video/video.hpp"
#include "play/forward.hpp"

namespace talvinor::font {

// Every text names its font by its place in the list below.
inline constexpr video::Font FontTelemetry = 0;
inline constexpr video::Font FontIntro = 1;
inline constexpr video::Font FontMenu = 2;
inline constexpr video::Font FontHelp = 3;
inline constexpr video::Font FontCursor = 4;
inline constexpr video::Font FontDescribe = 5;
inline constexpr video::Font FontTalk = 6;
inline constexpr video::Font FontBook = 7;
inline constexpr video::Font FontCredits = 8;

struct FontFile {
  const char* file;   // under "fonts/"
  std::int64_t size;  // points
};

// In load order, which is index order. The help and the credits open the same file at the same
// size as two fonts of their own.
inline constexpr std::array<FontFile, 9> kFonts = {{
    {"dejavumonob.ttf", 14},
    {"sansation.ttf", 16},
    {"lato.ttf", 16},
    {"hack.ttf", 14},
    {"play.ttf", 14},
    {"droidserif.ttf", 13},
    {"philosopher.ttf", 15},
    {"alice.ttf", 15},
    {"hack.ttf", 14},
}};

// Loads the nine fonts in order; the first failure is returned and the fonts after it are not
// loaded. The fonts stay for the whole run.
[[nodiscard]] Error LoadFonts(core::Context& ctx);

}  // namespace talvinor::font

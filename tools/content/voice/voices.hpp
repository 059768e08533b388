#pragma once

#include <filesystem>

#include "core/error.hpp"

namespace talvinor::content::voice {

// Speaks every speech of the talkers ("speak_flora_..." in "cave.json", "speak_troop_..." in
// "wimpfen.json" of langDir) from its very text, and writes each as
// dataDir/voices/<language>/<talker>/<speech id>.ogg, the language being langDir's name.
[[nodiscard]] Error MakeVoices(const std::filesystem::path& dataDir,
                               const std::filesystem::path& langDir);

}  // namespace talvinor::content::voice

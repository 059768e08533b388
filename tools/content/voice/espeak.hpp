#pragma once

#include <filesystem>
#include <string>

#include "content/voice/wav.hpp"
#include "core/error.hpp"

namespace talvinor::content::voice {

// One synthesiser voice: an espeak-ng voice name with its variant ("en-gb+f2"), pitch (0 to 99),
// words per minute and amplitude (100 is normal).
struct Speaker {
  std::string voice;
  int pitch = 50;
  int speed = 160;
  int amplitude = 100;
};

// Speaks text with the espeak-ng program. The text goes through a file in workDir, never
// through a shell or the argument list, so no text can be taken for an option. workDir must
// exist and belong to this call alone (calls may run in parallel).
[[nodiscard]] Result<Wave> Speak(const std::string& text, const Speaker& speaker,
                                 const std::filesystem::path& workDir);

}  // namespace talvinor::content::voice

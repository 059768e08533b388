#pragma once

#include <cstdint>
#include <string>

#include "core/error.hpp"

namespace talvinor::config {

// The settings read once from "config.json" at start; the services copy what they need.
class Config {
 public:
  std::string AppWindowName;
  std::int64_t XRes = 0;
  std::int64_t YRes = 0;
  double PanFOV = 0;
  bool FullScr = false;
  bool FullScrDesk = false;
  bool VSync = false;
  std::int64_t Framerate = 0;
  double MousePanSensit = 0;
  bool LeftHand = false;
  bool Mute = false;
  std::int64_t VolSound = 0;
  std::int64_t VolVoice = 0;
  std::int64_t VolMusic = 0;
  std::string Lang;
  std::int64_t NumCPU = 0;  // always the machine's, never the file's
};

// Reads "config.json" from the working directory.
[[nodiscard]] Result<Config> Load();

}  // namespace talvinor::config

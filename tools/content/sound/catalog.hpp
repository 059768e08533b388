#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/sound/signal.hpp"
#include "core/error.hpp"

namespace talvinor::content::sound {

// One sound file of the data folder and how it is made.
struct SoundFile {
  std::string path;  // relative to the data folder, e.g. "sounds/meta/sonar.ogg"
  bool mono;         // written with one channel (the effects); else stereo
  bool loops;        // repeats endlessly in the game: music, or an ambience loop
  std::function<Result<Stereo>()> make;  // a mono sound comes back in `left` alone

  bool IsMusic() const { return path.starts_with("musics/"); }
};

// Every common sound and music of the game.
const std::vector<SoundFile>& Catalog();

// Makes one entry's samples (interleaved) and its channel count.
struct Rendered {
  std::vector<float> samples;
  int channels;
};
Result<Rendered> Render(const SoundFile& file);

// Writes every file of the catalog under dataDir (folders are made as needed), several at
// a time on the machine's cores.
[[nodiscard]] Error MakeSounds(const std::filesystem::path& dataDir);

}  // namespace talvinor::content::sound

#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace talvinor::content::sound::testing {

// The game's mixer, opened on the dummy driver for as long as the object lives.
class Mixer {
 public:
  Mixer() {
    ok_ =
        SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 1024) == 0;
  }
  ~Mixer() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;
  bool Ok() const { return ok_; }

 private:
  bool ok_ = false;
};

// A file decoded the way the game decodes a sound: 44.1 kHz, 16 bit, stereo.
struct Decoded {
  bool loaded = false;
  std::vector<int16_t> left, right;
};

inline Decoded DecodeWithMixer(const std::filesystem::path& path) {
  Decoded out;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (chunk == nullptr) return out;
  const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
  const size_t frames = chunk->alen / 4;
  for (size_t i = 0; i < frames; ++i) {
    out.left.push_back(samples[2 * i]);
    out.right.push_back(samples[2 * i + 1]);
  }
  Mix_FreeChunk(chunk);
  out.loaded = true;
  return out;
}

}  // namespace talvinor::content::sound::testing

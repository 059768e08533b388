#include <SDL.h>
#include <SDL_mixer.h>

#include "core/audio/audio.hpp"
#include "core/low/low.hpp"

namespace talvinor::audio {

namespace {
// The mixer's error text, or `fallback` when it failed without one.
Error mixerError(const char* fallback) {
  const std::string text = Mix_GetError();
  return Error(text.empty() ? fallback : text);
}
}  // namespace

void Context::freeVoice() {
  if (voice.chunk == nullptr) return;
  Mix_FreeChunk(voice.chunk);
  voice.chunk = nullptr;
}

Error Context::LoadPlayVoice(const std::string& path) {
  if (mute) return {};
  // The previous voice is cut off even when the new one fails to load.
  Mix_HaltChannel(kVoiceChannel);
  freeVoice();

  const std::string file = "voices/" + path + ".ogg";
  if (Error err = low::CheckPlainFile(file, low::kMaxMediaBytes)) return err;
  SDL_ClearError();
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (chunk == nullptr) return mixerError("Cannot play null voice!");
  Mix_VolumeChunk(chunk, static_cast<int>(volVoice));
  voice.chunk = chunk;

  voice.channel = Mix_PlayChannel(kVoiceChannel, chunk, 0);
  if (voice.channel == -1) return Error(Mix_GetError());
  return {};
}

Error Context::StopVoice() {
  if (mute) return {};
  Mix_HaltChannel(kVoiceChannel);
  freeVoice();
  return {};
}

void Context::freeMusic() {
  if (music.music != nullptr) Mix_FreeMusic(music.music);
  music = Music{};
}

Error Context::LoadPlayMusic(const std::string& name) {
  if (mute) return {};
  // The same track asked for by the next location plays on without a restart.
  if (name == music.filename) return {};
  // A name without a file leaves silence: the old track is gone before the load is tried.
  Mix_HaltMusic();
  freeMusic();

  const std::string file = "musics/" + name + ".ogg";
  if (Error err = low::CheckPlainFile(file, low::kMaxMediaBytes)) return err;
  SDL_ClearError();
  Mix_Music* loaded = Mix_LoadMUS(file.c_str());
  if (loaded == nullptr) return mixerError("Cannot play null music!");
  music.filename = name;
  music.music = loaded;

  if (Mix_PlayMusic(loaded, -1) != 0) return Error(Mix_GetError());
  return {};
}

}  // namespace talvinor::audio

/*
 * Loads sound effects from "sounds/<name>.ogg" into SDL_mixer chunks, keeps them by name, and
 * plays or halts them on mixer channels. LoadSound looks in files2sounds before reading the disk,
 * so a repeated name gets back the same shared Sound. That Sound holds the chunk and the channel
 * of its last play, which StopSound reads. While mute is set, every method returns at once without
 * touching the mixer.
 */
#include <SDL_mixer.h>

#include "core/audio/audio.hpp"
#include "core/low/low.hpp"

namespace talvinor::audio {

Result<SoundRef> Context::LoadSound(const std::string& name) {
  // Muted, the result is a null reference; the play and stop methods accept it because they also
  // return early when muted.
  if (mute) return nullptr;
  if (const auto cached = files2sounds.find(name); cached != files2sounds.end()) {
    return cached->second;
  }
  const std::string path = "sounds/" + name + ".ogg";
  // The file is checked against the media size limit before the mixer reads it.
  if (Error err = low::CheckPlainFile(path, low::kMaxMediaBytes)) return std::unexpected(err);
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (chunk == nullptr) return Fail(Mix_GetError());
  // The volume is set once, at load.
  Mix_VolumeChunk(chunk, static_cast<int>(volSound));

  auto sound = std::make_shared<Sound>();
  sound->chunk = chunk;
  sounds.push_back(sound);
  files2sounds.emplace(name, sound);
  return sound;
}

Error Context::playSound(const SoundRef& sound, int loops) {
  if (sound == nullptr || sound->chunk == nullptr) return Error("Cannot play null sound!");
  // Channel -1: the first free channel after the reserved voice channel.
  sound->channel = Mix_PlayChannel(-1, sound->chunk, loops);
  // A failed play leaves channel at -1, so a later StopSound halts nothing.
  if (sound->channel == -1) return Error(Mix_GetError());
  return {};
}

Error Context::PlaySound(const SoundRef& sound) {
  if (mute) return {};
  return playSound(sound, 0);
}

Error Context::PlaySoundLoop(const SoundRef& sound) {
  if (mute) return {};
  // A loop count of -1 repeats the chunk until its channel is halted.
  return playSound(sound, -1);
}

Error Context::StopSound(const SoundRef& sound) {
  if (mute) return {};
  // Channel 0 is the voice's; -1 and -2 mean the sound holds no channel.
  if (sound != nullptr && sound->chunk != nullptr && sound->channel > 0) {
    Mix_HaltChannel(static_cast<int>(sound->channel));
  }
  return {};
}

Error Context::LoadPlaySound(const std::string& name) {
  if (mute) return {};
  Result<SoundRef> sound = LoadSound(name);
  if (!sound) return sound.error();
  return PlaySound(*sound);
}

}  // namespace talvinor::audio

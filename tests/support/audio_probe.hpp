#pragma once

#include <SDL_mixer.h>

#include <string>

#include "core/core.hpp"
#include "support/engine_probe.hpp"

namespace talvinor::test {

// The music now playing is the named track. The mixer keeps no name for a track, so the track is
// paused and asked for again: only the same name leaves it paused (another one would start).
inline bool MusicIs(core::Context& ctx, const std::string& name) {
  if (Mix_PlayingMusic() == 0) return false;
  Mix_PauseMusic();
  const bool same = !ctx.LoadPlayMusic(name) && Mix_PausedMusic() != 0;
  Mix_ResumeMusic();
  return same;
}

// The named sound of this location once it has been played, else null. A sound the location
// never loaded is loaded afresh here, unplayed.
inline const audio::Sound* playedSound(core::Context& ctx, const std::string& name) {
  auto sound = ctx.LoadSound(name);
  if (!sound || !*sound || EngineProbe::channel(**sound) <= 0) return nullptr;
  return sound->get();
}

// The named sound of this location was started, whether or not it still sounds: a walk heard on
// entry may be over before a test looks.
inline bool SoundStarted(core::Context& ctx, const std::string& name) {
  return playedSound(ctx, name) != nullptr;
}

// The named sound of this location plays (or loops) now.
inline bool SoundPlaying(core::Context& ctx, const std::string& name) {
  const audio::Sound* sound = playedSound(ctx, name);
  if (sound == nullptr) return false;
  // A halted channel may be playing another sound by now.
  const int channel = static_cast<int>(EngineProbe::channel(*sound));
  return Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == EngineProbe::chunk(*sound);
}

}  // namespace talvinor::test

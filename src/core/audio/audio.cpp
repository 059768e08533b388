#include "core/audio/audio.hpp"

#include <SDL_mixer.h>

namespace talvinor::audio {

namespace {
constexpr int kRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;
}  // namespace

Result<Context> Init(const config::Config& settings) {
  Context a;
  a.mute = settings.Mute;
  if (a.mute) return a;

  a.volSound = settings.VolSound;
  a.volVoice = settings.VolVoice;
  a.volMusic = settings.VolMusic;
  if (Mix_OpenAudio(kRate, AUDIO_S16LSB, kOutputChannels, kBufferFrames) != 0) {
    return Fail(Mix_GetError());
  }
  Mix_AllocateChannels(kMixChannels);
  // Reserved, so that effects never take the voice's channel.
  Mix_ReserveChannels(1);
  Mix_GroupChannel(kVoiceChannel, kVoiceGroup);
  Mix_VolumeMusic(static_cast<int>(a.volMusic));
  return a;
}

void Context::Stop() {
  if (mute) return;
  Mix_HaltChannel(-1);
  Mix_HaltGroup(kVoiceGroup);
}

void Context::Clean() {
  if (mute) return;
  files2sounds.clear();
  for (const SoundRef& sound : sounds) {
    Mix_FreeChunk(sound->chunk);
    // A reference kept past its location then plays as no sound instead of freed memory.
    sound->chunk = nullptr;
  }
  sounds.clear();
  freeVoice();
}

void Context::Drop() {
  if (mute) return;
  // A location that ended with an error was never cleaned: its sounds are freed here.
  Clean();
  Mix_HaltMusic();
  freeMusic();
  Mix_CloseAudio();
}

}  // namespace talvinor::audio

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/config/config.hpp"
#include "core/error.hpp"

// Only pointers to the mixer's objects are kept here, declared as SDL_mixer declares them, so
// that the game's files compile without SDL's headers.
typedef struct Mix_Chunk Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace talvinor::test {
struct EngineProbe;
}

namespace talvinor::audio {

class Context;

// The mixer's channels: the voice has channel 0 to itself (reserved, alone in its group);
// effects take the first free one of the others.
inline constexpr int kMixChannels = 33;
inline constexpr int kVoiceChannel = 0;
inline constexpr int kVoiceGroup = 1;

// A loaded sound effect and the mixer channel of its last play.
class Sound {
 private:
  friend class Context;
  friend struct test::EngineProbe;

  Mix_Chunk* chunk = nullptr;
  // -2 before the first play; then the channel the last play started on, or -1 if it failed.
  std::int64_t channel = -2;
};

// A sound as the game holds it; null stands for "no sound" (a muted game loads none). The audio
// context owns the chunk: it is freed, and set to null, when the location's sounds are cleaned.
using SoundRef = std::shared_ptr<Sound>;

// Sound effects (cached by name for one location), the voice of the current speech on a channel
// of its own, and one endless music track that plays on while its name stays the same.
// Muted, nothing is opened and every operation does nothing.
class Context {
 public:
  Context() = default;
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
  Context(Context&&) = default;
  Context& operator=(Context&&) = default;

  // "sounds/" + name + ".ogg", or the same sound again from this location's cache.
  [[nodiscard]] Result<SoundRef> LoadSound(const std::string& name);
  [[nodiscard]] Error PlaySound(const SoundRef& sound);
  [[nodiscard]] Error PlaySoundLoop(const SoundRef& sound);
  // Halts the channel the sound last played on (meant for looping sounds).
  [[nodiscard]] Error StopSound(const SoundRef& sound);
  [[nodiscard]] Error LoadPlaySound(const std::string& name);
  // Plays "voices/" + path + ".ogg" once on the voice channel, cutting off the previous voice.
  [[nodiscard]] Error LoadPlayVoice(const std::string& path);
  [[nodiscard]] Error StopVoice();
  // Starts "musics/" + name + ".ogg" endlessly unless it is already the current music.
  [[nodiscard]] Error LoadPlayMusic(const std::string& name);

  // Halts every effect and the voice; the music plays on.
  void Stop();
  // Frees this location's sounds and the voice; the music plays on.
  void Clean();
  // Frees what is left (sounds, voice, music) and closes the mixer.
  void Drop();

 private:
  friend Result<Context> Init(const config::Config& settings);

  struct Music {
    std::string filename;  // the name asked for, "" when none is loaded
    Mix_Music* music = nullptr;
  };

  [[nodiscard]] Error playSound(const SoundRef& sound, int loops);
  void freeVoice();
  void freeMusic();

  bool mute = false;
  std::int64_t volSound = 0;
  std::int64_t volVoice = 0;
  std::int64_t volMusic = 0;
  std::unordered_map<std::string, SoundRef> files2sounds;
  std::vector<SoundRef> sounds;
  Sound voice;
  Music music;
};

// Opens the mixer (unless muted): 44100 Hz, 16-bit stereo, 33 channels with channel 0 kept for
// the voice.
[[nodiscard]] Result<Context> Init(const config::Config& settings);

}  // namespace talvinor::audio

#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "core/audio/audio.hpp"
#include "core/config/config.hpp"
#include "core/error.hpp"
#include "core/input/input.hpp"
#include "core/lang/lang.hpp"
#include "core/time/time.hpp"
#include "core/video/video.hpp"
#include "core/world/world.hpp"

namespace talvinor::core {

// The engine as the game sees it: the six services, started by Init, advanced once per pass
// by Sync, cleaned after each location and released by Drop. Locations, masters and meta
// screens reach the services only through these methods; nearly all of them forward
// unchanged, so the behaviour is documented with the service.
//
// Screen positions are centred (x to the right, y downwards, (0, 0) at the screen centre);
// panorama positions are texels of the 4096 x 2048 panorama.
class Context {
 public:
  std::unique_ptr<video::Context> Video;
  input::Context Input;
  audio::Context Audio;
  time::Context Time;
  world::Context World;
  lang::Context Lang;

  // Lifecycle.
  // Once per pass of every loop: the clock, then the input events, then the frame gate.
  void Sync();
  // Halts the sound effects and the voice; the music plays on.
  void Stop();
  // Frees what the location loaded: texts, pieces and zones, sounds and voice, and the
  // renderer's timing list. Music, fonts, view, panorama and screenshot survive.
  void Clean();
  // At the end: audio, then the renderer, then SDL.
  void Drop();

  // Audio.
  [[nodiscard]] Result<audio::SoundRef> LoadSound(const std::string& name);
  [[nodiscard]] Error PlaySound(const audio::SoundRef& s);
  [[nodiscard]] Error PlaySoundLoop(const audio::SoundRef& s);
  [[nodiscard]] Error StopSound(const audio::SoundRef& s);
  [[nodiscard]] Error LoadPlaySound(const std::string& name);
  // Plays "voices/<language>/<name>.ogg"; the talk master's name is "<talker>/<speech id>".
  [[nodiscard]] Error LoadPlayVoice(const std::string& name);
  [[nodiscard]] Error StopVoice();
  [[nodiscard]] Error LoadPlayMusic(const std::string& name);

  // Input.
  [[nodiscard]] bool PollKey(std::int64_t k);
  [[nodiscard]] bool PollKeys(std::initializer_list<std::int64_t> keys);
  [[nodiscard]] std::string PollSym128();
  [[nodiscard]] bool PollBtn(unsigned b);
  [[nodiscard]] std::pair<std::int64_t, std::int64_t> MousePos() const;
  [[nodiscard]] bool PosInRect(std::int64_t x, std::int64_t y, std::int64_t w,
                               std::int64_t h) const;
  [[nodiscard]] bool PosOnEdge() const;
  [[nodiscard]] std::int64_t PollWheel();
  void LockOrient();
  void UnlockOrient();
  [[nodiscard]] std::pair<double, double> Orient() const;
  void SetOrient(double yaw, double pitch);
  [[nodiscard]] std::pair<double, double> Dir() const;

  // Language table.
  [[nodiscard]] Error LangAdd(const std::string& file);
  [[nodiscard]] std::string LangGet(const std::string& id) const;
  [[nodiscard]] std::string LangFullDir() const;

  // Clock: milliseconds as of the last Sync.
  [[nodiscard]] std::int64_t GetTime() const;

  // Renderer.
  [[nodiscard]] Result<video::AnimageRef> LoadAnimage(const std::string& name);
  void DrawAnimage(const video::AnimageRef& a, std::int64_t x, std::int64_t y, bool mix,
                   bool centred);
  void PanAnimage(const video::AnimageRef& a, std::int64_t x, std::int64_t y, bool mix);
  void DrawRect(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, std::uint8_t r,
                std::uint8_t g, std::uint8_t b, std::uint8_t a, bool fill);
  [[nodiscard]] video::StrImage MakeStrImage(video::Font f, const std::string& s, bool wrapped,
                                             std::int64_t wrapw, std::uint8_t r, std::uint8_t g,
                                             std::uint8_t b);
  [[nodiscard]] std::size_t FitStr(video::Font f, const std::string& s, std::int64_t width) const;
  void DrawStrImage(const video::AnimageRef& a, std::int64_t x, std::int64_t y, std::uint8_t bga);
  std::pair<std::int64_t, std::int64_t> DrawStr(video::Font f, const std::string& s, std::int64_t x,
                                                std::int64_t y, bool clamp, std::uint8_t r,
                                                std::uint8_t g, std::uint8_t b, std::uint8_t bga);
  std::pair<std::int64_t, std::int64_t> DrawStrWrapped(video::Font f, const std::string& s,
                                                       std::int64_t wrapw, std::int64_t x,
                                                       std::int64_t y, bool clamp, std::uint8_t r,
                                                       std::uint8_t g, std::uint8_t b,
                                                       std::uint8_t bga);
  [[nodiscard]] Error LoadFont(const std::string& name, std::int64_t size);
  [[nodiscard]] std::int64_t FontHeight(video::Font f) const;
  void LockDraw();
  void VideoClear();
  void VideoForceClear();
  void Shotscreen();
  void SetCrossfade(bool on, std::int64_t level);
  void SetFade(bool on, std::int64_t level);
  void DrawBlurScreenshot();
  [[nodiscard]] std::int64_t VideoW() const;
  [[nodiscard]] std::int64_t VideoH() const;
  [[nodiscard]] double VideoFPS() const;
  [[nodiscard]] std::int64_t VideoNumCPU() const;
  // The panorama for the current view orientation.
  void DrawPanForOrient();
  // Restarts a's animation at the caller's start time; the clock is not read.
  void RunAnimage(const video::AnimageRef& a, double rate, std::int64_t start,
                  std::int64_t repeats);

  // Pieces and zones.
  [[nodiscard]] Result<world::ZoneRef> LoadZone(const std::string& name);
  [[nodiscard]] Result<world::PieceRef> LoadPiece(const std::string& loc, const std::string& piece,
                                                  const std::string& image);
  // Restarts p's animation at the time of this pass's Sync.
  void RunPiece(const world::PieceRef& p, double rate, std::int64_t repeats);
  void DrawPiece(const world::PieceRef& p, bool mix);
  void PanPiece(const world::PieceRef& p, bool mix);
  // The panorama texel under the cursor; -1 on the far edge of a coordinate (see dir.hpp).
  [[nodiscard]] std::pair<std::int64_t, std::int64_t> DirXY() const;
  // z holds the cursor, in centred screen coordinates (zones over a flat picture).
  [[nodiscard]] bool PosInZone(const world::ZoneRef& z) const;
  // z holds the panorama texel under the cursor.
  [[nodiscard]] bool DirInZone(const world::ZoneRef& z) const;
};

// Seeds the random source, starts SDL and the services in order. When the renderer, the input
// or the audio fails to start, what was made is released and SDL shut down before the error
// is returned.
[[nodiscard]] Result<Context> Init(const config::Config& cfg);

}  // namespace talvinor::core

#include "core/core.hpp"

#include <SDL.h>

#include <chrono>

#include "core/low/low.hpp"
#include "core/sdl_memory.hpp"

namespace talvinor::core {

namespace {
// Timer, audio, video, joystick, haptic and game controller.
constexpr Uint32 kSubsystems = SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO |
                               SDL_INIT_JOYSTICK | SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER;

void seedRandomFromClock() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  low::SeedRand(static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count()));
}

// A start that failed after the renderer: the window goes before SDL itself.
std::unexpected<Error> abandon(std::unique_ptr<video::Context>& v, Error err) {
  if (v) v->Drop();
  v.reset();
  SDL_Quit();
  return std::unexpected(std::move(err));
}
}  // namespace

Result<Context> Init(const config::Config& cfg) {
  seedRandomFromClock();
  // The game ignores the window's close request; without SDL's signal handlers, which would
  // turn an interrupt or a terminate signal into such a request, those signals end it as usual.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  UseBigBlocksForSdl();
  if (SDL_Init(kSubsystems) != 0) return Fail(SDL_GetError());

  std::unique_ptr<video::Context> v;
  auto made = video::Init(cfg);
  if (!made) return abandon(v, made.error());
  v = std::move(*made);

  auto in = input::Init(cfg);
  if (!in) return abandon(v, in.error());

  auto au = audio::Init(cfg);
  if (!au) return abandon(v, au.error());
  // The ray tables are then built in the background while the game starts.
  v->StartThreads();

  time::Context clock = time::Init();
  clock.Reset();

  return Context{std::move(v), std::move(*in), std::move(*au),
                 clock,        world::Init(),  lang::Init(cfg.Lang)};
}

void Context::Sync() {
  Time.Sync();
  Input.Sync();
  Video->Sync(Time.Get());
}

void Context::Stop() { Audio.Stop(); }

void Context::Clean() {
  Lang.Clean();
  World.Clean();
  Audio.Clean();
  Video->Clean();
}

void Context::Drop() {
  Audio.Drop();
  Video->Drop();
  SDL_Quit();
}

}  // namespace talvinor::core

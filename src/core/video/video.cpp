#include "core/video/video.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <new>
#include <stdexcept>

#include "core/video/pan.hpp"
#include "core/video/raytables.hpp"
#include "core/video/video_local.hpp"
#include "core/video/workers.hpp"

namespace talvinor::video {

namespace {

constexpr Uint32 kAnyPosition = SDL_WINDOWPOS_UNDEFINED;
constexpr Uint32 kCentred = SDL_WINDOWPOS_CENTERED;

// Drops what was made and passes the error on.
std::unexpected<Error> abandon(Context& v, Error err) {
  v.Drop();
  return std::unexpected(std::move(err));
}

}  // namespace

WindowPlacement placeWindow(const config::Config& cfg) {
  const int w = static_cast<int>(cfg.XRes);
  const int h = static_cast<int>(cfg.YRes);
  if (cfg.FullScr && cfg.FullScrDesk) {
    return {kCentred, kCentred, 0, 0, SDL_WINDOW_FULLSCREEN_DESKTOP};
  }
  if (cfg.FullScr) return {kAnyPosition, kAnyPosition, w, h, SDL_WINDOW_FULLSCREEN};
  return {kCentred, kCentred, w, h, SDL_WINDOW_SHOWN};
}

Uint32 rendererFlags(const config::Config& cfg) {
  return cfg.VSync ? SDL_RENDERER_PRESENTVSYNC : 0;
}

// The SDL part of the start-up; on failure the caller releases what was made.
Error Context::openScreen(const config::Config& cfg) {
  const WindowPlacement place = placeWindow(cfg);
  window =
      SDL_CreateWindow(cfg.AppWindowName.c_str(), place.x, place.y, place.w, place.h, place.flags);
  if (!window) return Error(SDL_GetError());
  renderer = SDL_CreateRenderer(window, -1, rendererFlags(cfg));
  if (!renderer) return Error(SDL_GetError());
  // Before the texture is made, so that the screen texture is scaled smoothly.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_RenderSetLogicalSize(renderer, static_cast<int>(width), static_cast<int>(height)) != 0) {
    return Error(SDL_GetError());
  }
  SDL_DisableScreenSaver();
  SDL_ShowCursor(SDL_DISABLE);
  // RGB888 has the buffer's bytes and is what window surfaces usually are, so SDL's own software
  // renderer copies rows where ARGB8888 would make it convert every pixel at every present.
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return Error(SDL_GetError());
  screen = SDL_CreateTexture(renderer, screenFormat(info), SDL_TEXTUREACCESS_STREAMING,
                             static_cast<int>(width), static_cast<int>(height));
  if (!screen) return Error(SDL_GetError());
  // Byte 3 of the pixel buffer is always 0; copied with blending the picture would vanish.
  if (SDL_SetTextureBlendMode(screen, SDL_BLENDMODE_NONE) != 0) return Error(SDL_GetError());
  return {};
}

// The screen buffers and the panorama, all zero. A std::vector reports a failed allocation by
// throwing; the renderer reports it as its error, like every other failed start.
Error Context::allocateBuffers() {
  std::int64_t count = 0, bytes = 0;
  if (__builtin_mul_overflow(width, height, &count) || __builtin_mul_overflow(count, 4, &bytes) ||
      bytes < 0)
    return Error("Not enough memory for the screen!");
  try {
    for (auto* buf : {&pixels, &screenshot, &screenshotBlur})
      *buf = low::ZeroedBytes(static_cast<size_t>(bytes));
    panorama = initPanorama();
  } catch (const std::bad_alloc&) {
    return Error("Not enough memory for the screen!");
  } catch (const std::length_error&) {
    return Error("Not enough memory for the screen!");
  }
  return {};
}

Result<std::unique_ptr<Context>> Init(const config::Config& cfg) {
  auto v = std::make_unique<Context>();
  // A processor count of 0 (a settings record made by hand) still gets one worker.
  v->numcpu = std::max<std::int64_t>(cfg.NumCPU, 1);
  if (cfg.XRes % 2 != 0) return Fail("Horizontal resolution must be even!");
  v->width = cfg.XRes;
  v->height = cfg.YRes;
  v->framerate = cfg.Framerate;
  v->lastsynctick = 0;

  // From here on a failure releases everything made so far.
  if (Error err = v->openScreen(cfg)) return abandon(*v, std::move(err));
  v->panFOV = cfg.PanFOV;
  if (Error err = v->allocateBuffers()) return abandon(*v, std::move(err));

  SDL_SetRenderDrawColor(v->renderer, 0, 0, 0, 255);
  SDL_RenderClear(v->renderer);
  SDL_RenderPresent(v->renderer);

  IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG | IMG_INIT_TIF | IMG_INIT_WEBP);
  if (TTF_Init() != 0) return abandon(*v, Error(TTF_GetError()));

  if (Error err = v->precalcRays()) return abandon(*v, std::move(err));
  return v;
}

void Context::StartThreads() {
  workers = std::make_unique<RenderWorkers>(numcpu);
  // Nothing draws a panorama before the first place, so by then the tables are long built.
  rays->StartBackground(numcpu);
}

Context::~Context() { Drop(); }

void Context::Drop() {
  // Safe on a partly made renderer and a second time: everything released is forgotten.
  const bool opened = window != nullptr;
  closeFonts();
  if (opened) {
    TTF_Quit();
    IMG_Quit();
  }
  if (screen) SDL_DestroyTexture(screen);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  screen = nullptr;
  renderer = nullptr;
  window = nullptr;
  // The builders never touch SDL; they stop here so that nothing runs after the renderer's end.
  if (rays) rays->Stop();
  workers.reset();
}

}  // namespace talvinor::video

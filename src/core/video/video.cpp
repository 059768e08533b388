#include "core/video/video.hpp"

#include <SDL_image.h>

#include <algorithm>

#include "core/video/pan.hpp"

namespace talvinor::video {

namespace {

constexpr Uint32 kAnyPosition = SDL_WINDOWPOS_UNDEFINED;
constexpr Uint32 kCentred = SDL_WINDOWPOS_CENTERED;

// The SDL part of the start-up; on failure the caller releases what was made.
Error openScreen(Context& v, const config::Config& cfg) {
  const WindowPlacement place = placeWindow(cfg);
  v.window =
      SDL_CreateWindow(cfg.AppWindowName.c_str(), place.x, place.y, place.w, place.h, place.flags);
  if (!v.window) return Error(SDL_GetError());
  v.renderer = SDL_CreateRenderer(v.window, -1, rendererFlags(cfg));
  if (!v.renderer) return Error(SDL_GetError());
  // Before the texture is made, so that the screen texture is scaled smoothly.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_RenderSetLogicalSize(v.renderer, static_cast<int>(v.width), static_cast<int>(v.height)) !=
      0) {
    return Error(SDL_GetError());
  }
  SDL_DisableScreenSaver();
  SDL_ShowCursor(SDL_DISABLE);
  v.screen = SDL_CreateTexture(v.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               static_cast<int>(v.width), static_cast<int>(v.height));
  if (!v.screen) return Error(SDL_GetError());
  // Byte 3 of the pixel buffer is always 0; copied with blending the picture would vanish.
  if (SDL_SetTextureBlendMode(v.screen, SDL_BLENDMODE_NONE) != 0) return Error(SDL_GetError());
  return {};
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
  if (Error err = openScreen(*v, cfg)) {
    v->Drop();
    return std::unexpected(std::move(err));
  }
  const auto bytes = static_cast<size_t>(v->width * v->height * 4);
  v->pixels.assign(bytes, 0);
  v->screenshot.assign(bytes, 0);
  v->screenshotBlur.assign(bytes, 0);

  SDL_SetRenderDrawColor(v->renderer, 0, 0, 0, 255);
  SDL_RenderClear(v->renderer);
  SDL_RenderPresent(v->renderer);

  IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG | IMG_INIT_TIF | IMG_INIT_WEBP);
  if (TTF_Init() != 0) {
    Error err(TTF_GetError());
    v->Drop();
    return std::unexpected(std::move(err));
  }

  v->panFOV = cfg.PanFOV;
  v->panorama = initPanorama();
  v->workers = std::make_unique<RenderWorkers>(v->numcpu);
  v->precalcRays();
  return v;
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
  workers.reset();
}

}  // namespace talvinor::video

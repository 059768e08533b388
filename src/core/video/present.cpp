#include <SDL.h>

#include "core/video/video.hpp"
#include "core/video/video_local.hpp"

namespace talvinor::video {

Uint32 screenFormat(const SDL_RendererInfo& info) {
  for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
    if (info.texture_formats[i] == SDL_PIXELFORMAT_RGB888) return SDL_PIXELFORMAT_RGB888;
  }
  return SDL_PIXELFORMAT_ARGB8888;
}

Error Context::show() {
  if (SDL_UpdateTexture(screen, nullptr, pixels.data(), static_cast<int>(width * 4)) != 0) {
    return Error(SDL_GetError());
  }
  // The copy covers every pixel of the output unless the window's shape leaves bars beside the
  // picture; only those need clearing, and clearing the whole output costs a full write.
  if (!fillsOutput() && SDL_RenderClear(renderer) != 0) return Error(SDL_GetError());
  if (SDL_RenderCopy(renderer, screen, nullptr, nullptr) != 0) return Error(SDL_GetError());
  SDL_RenderPresent(renderer);
  ++numshows;
  return {};
}

// With the output exactly the logical size the picture is copied one to one onto all of it.
bool Context::fillsOutput() const {
  int w = 0;
  int h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return false;
  return w == width && h == height;
}

}  // namespace talvinor::video

#include <SDL.h>

#include <cstring>

#include "core/video/video.hpp"
#include "core/video/video_local.hpp"
#include "core/video/workers.hpp"

namespace talvinor::video {

Uint32 screenFormat(const SDL_RendererInfo& info) {
  for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
    if (info.texture_formats[i] == SDL_PIXELFORMAT_RGB888) return SDL_PIXELFORMAT_RGB888;
  }
  return SDL_PIXELFORMAT_ARGB8888;
}

Error Context::show() {
  if (Error err = upload()) return err;
  // The copy covers every pixel of the output unless the window's shape leaves bars beside the
  // picture; only those need clearing, and clearing the whole output costs a full write.
  if (!fillsOutput() && SDL_RenderClear(renderer) != 0) return Error(SDL_GetError());
  if (SDL_RenderCopy(renderer, screen, nullptr, nullptr) != 0) return Error(SDL_GetError());
  SDL_RenderPresent(renderer);
  ++numshows;
  return {};
}

// The rows are copied into the texture by the render workers. Locked pixels are write-only (an
// accelerated renderer hands out a staging buffer of unknown content), so every row is written.
Error Context::upload() {
  void* locked = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(screen, nullptr, &locked, &pitch) != 0) return Error(SDL_GetError());
  auto* dst = static_cast<std::uint8_t*>(locked);
  const std::uint8_t* src = pixels.data();
  const auto rowBytes = static_cast<size_t>(width * 4);
  const std::int64_t n = workers->Count();
  auto job = [&](std::int64_t i) {
    for (std::int64_t y = i * height / n; y < (i + 1) * height / n; ++y)
      std::memcpy(dst + y * pitch, src + y * static_cast<std::int64_t>(rowBytes), rowBytes);
  };
  workers->Run(job);
  SDL_UnlockTexture(screen);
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

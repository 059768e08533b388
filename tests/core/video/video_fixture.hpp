#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "core/video/pan.hpp"
#include "core/video/video.hpp"
#include "support/engine_probe.hpp"

namespace talvinor::test {

// Blue, green, red, alpha: one pixel in the renderer's byte order.
using Bgra = std::array<std::uint8_t, 4>;

// A renderer with its buffers but no window: enough for everything that only draws into memory.
// The 32 MB panorama is made only for the tests that paint into it.
inline std::unique_ptr<video::Context> makeBufferContext(std::int64_t w, std::int64_t h,
                                                         bool withPanorama = false) {
  auto v = std::make_unique<video::Context>();
  EngineProbe::width(*v) = w;
  EngineProbe::height(*v) = h;
  const auto bytes = static_cast<size_t>(w * h * 4);
  EngineProbe::pixels(*v).assign(bytes, 0);
  EngineProbe::screenshot(*v).assign(bytes, 0);
  EngineProbe::screenshotBlur(*v).assign(bytes, 0);
  if (withPanorama) EngineProbe::panorama(*v) = video::initPanorama();
  return v;
}

inline std::uint8_t* pixelAt(std::span<std::uint8_t> buf, std::int64_t w, std::int64_t x,
                             std::int64_t y) {
  return buf.data() + (y * w + x) * 4;
}

inline Bgra bgraAt(std::span<std::uint8_t> buf, std::int64_t w, std::int64_t x, std::int64_t y) {
  const std::uint8_t* p = pixelAt(buf, w, x, y);
  return {p[0], p[1], p[2], p[3]};
}

inline void fillBuffer(std::span<std::uint8_t> buf, Bgra colour) {
  for (size_t i = 0; i < buf.size(); i += 4) {
    for (size_t k = 0; k < 4; ++k) buf[i + k] = colour[k];
  }
}

// A frame of w x h pixels whose colours come from a function of the position.
inline video::Frame makeFrame(std::int64_t w, std::int64_t h,
                              const std::function<Bgra(std::int64_t, std::int64_t)>& colour) {
  video::Frame f = video::Frame::OfSize(w, h);
  for (std::int64_t y = 0; y < h; ++y) {
    for (std::int64_t x = 0; x < w; ++x) {
      const Bgra c = colour(x, y);
      std::copy(c.begin(), c.end(), pixelAt(f.pixels, w, x, y));
    }
  }
  return f;
}

// Writes a PNG picture with an alpha channel, making its folders.
inline void writePng(const std::filesystem::path& path, std::int64_t w, std::int64_t h,
                     const std::function<Bgra(std::int64_t, std::int64_t)>& colour) {
  std::filesystem::create_directories(path.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  for (std::int64_t y = 0; y < h; ++y) {
    auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
    for (std::int64_t x = 0; x < w; ++x) {
      const Bgra c = colour(x, y);
      std::copy(c.begin(), c.end(), row + x * 4);
    }
  }
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

inline void writeSolidPng(const std::filesystem::path& path, std::int64_t w, std::int64_t h,
                          Bgra colour) {
  writePng(path, w, h, [&](std::int64_t, std::int64_t) { return colour; });
}

// SDL's video subsystem (the dummy driver in tests) for the life of the object.
class SdlVideo {
 public:
  SdlVideo() { ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }
  ~SdlVideo() {
    if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  [[nodiscard]] bool Ok() const { return ok_; }

 private:
  bool ok_ = false;
};

}  // namespace talvinor::test

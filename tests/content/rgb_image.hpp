#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace talvinor::test {

// An opaque picture of the made data folder as red, green, blue bytes, row by row.
struct RgbImage {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgb;

  const std::uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * w + x) * 3]; }
};

// The picture at path; 0 by 0 when it cannot be read. SDL_image must be initialised.
inline RgbImage LoadRgb(const std::filesystem::path& path) {
  RgbImage img;
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (raw == nullptr) return img;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(raw);
  if (s == nullptr) return img;
  img.w = s->w, img.h = s->h;
  img.rgb.resize(static_cast<size_t>(s->w) * s->h * 3);
  for (int y = 0; y < s->h; ++y)
    std::copy_n(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch, s->w * 3,
                img.rgb.data() + static_cast<size_t>(y) * s->w * 3);
  SDL_FreeSurface(s);
  return img;
}

}  // namespace talvinor::test

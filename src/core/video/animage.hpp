#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/error.hpp"
#include "core/low/zeroed.hpp"

namespace talvinor::video {

// One picture in the screen's byte order (blue, green, red, alpha), rows packed. A panorama's
// frame is 32 MB: its buffer starts as zeros the system gives without writing them.
class Frame {
 public:
  std::int64_t width = 0;
  std::int64_t height = 0;
  low::ZeroedBytes pixels;
};

// A list of frames with a timing; also a text image (one frame, never timed).
class Animage {
 public:
  std::vector<Frame> frames;
  std::int64_t curr = 0;
  double fract = 0;
  double rate = 0;
  std::int64_t start = 0;
  std::int64_t repeats = 0;

  void sync(std::int64_t tick);
  void Run(double rate, std::int64_t start, std::int64_t repeats);
  [[nodiscard]] std::int64_t W0() const;
  [[nodiscard]] std::int64_t H0() const;
  [[nodiscard]] std::int64_t W(std::int64_t i) const;
  [[nodiscard]] std::int64_t H(std::int64_t i) const;
  void put(std::span<std::uint8_t> dst, std::int64_t dw, std::int64_t dh, std::int64_t x,
           std::int64_t y, bool mix, bool centred) const;
};

// Holders share an animage with the renderer's timing list; a null reference draws nothing.
using AnimageRef = std::shared_ptr<Animage>;

[[nodiscard]] Result<Frame> loadFrame(const std::string& path);
void surface32topixels(SDL_Surface* surface, std::span<std::uint8_t> dst);
void putFrame(const Frame& f, std::span<std::uint8_t> dst, std::int64_t dw, std::int64_t dh,
              std::int64_t x, std::int64_t y, bool centred);
void putFrameMix(const Frame& f1, const Frame& f2, std::int64_t m, std::span<std::uint8_t> dst,
                 std::int64_t dw, std::int64_t dh, std::int64_t x, std::int64_t y, bool centred);

}  // namespace talvinor::video

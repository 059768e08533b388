#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/error.hpp"
#include "core/low/zeroed.hpp"

namespace talvinor::test {
struct EngineProbe;
}

namespace talvinor::video {

class Context;

// One picture in the screen's byte order (blue, green, red, alpha), rows packed. Its bytes are
// its own, or its part of one block that it shares with the other frames of its folder. A
// panorama's frame is 32 MB: its buffer starts as zeros the system gives without writing them.
class Frame {
 public:
  // A frame of w x h pixels, all zero, in bytes of its own.
  static Frame OfSize(std::int64_t w, std::int64_t h);

  std::int64_t width = 0;
  std::int64_t height = 0;
  std::span<std::uint8_t> pixels;
  // What holds the bytes `pixels` shows: the frame's own, or its folder's block.
  std::shared_ptr<low::ZeroedBytes> bytes;
};

// A list of frames with a timing; also a text image (one frame, never timed).
class Animage {
 public:
  void Run(double rate, std::int64_t start, std::int64_t repeats);
  // The size of frame 0; an image whose loading found no frame measures 0 x 0.
  [[nodiscard]] std::int64_t W0() const;
  [[nodiscard]] std::int64_t H0() const;
  [[nodiscard]] std::int64_t W(std::int64_t i) const;
  [[nodiscard]] std::int64_t H(std::int64_t i) const;

 private:
  // The renderer loads, times and draws the frames.
  friend class Context;
  friend struct test::EngineProbe;

  void sync(std::int64_t tick);
  void put(std::span<std::uint8_t> dst, std::int64_t dw, std::int64_t dh, std::int64_t x,
           std::int64_t y, bool mix, bool centred) const;

  std::vector<Frame> frames;
  std::int64_t curr = 0;
  double fract = 0;
  double rate = 0;
  std::int64_t start = 0;
  std::int64_t repeats = 0;
};

// Holders share an animage with the renderer's timing list; a null reference draws nothing.
using AnimageRef = std::shared_ptr<Animage>;

}  // namespace talvinor::video

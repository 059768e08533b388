#pragma once

// The renderer's own helpers: picture loading, frame blending and the window's start-up choices.
// Only the engine (and its tests) include this; the game sees video.hpp alone.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "core/config/config.hpp"
#include "core/error.hpp"
#include "core/video/animage.hpp"

namespace talvinor::video {

// Gives a decoded picture of w x h pixels the frame it is converted into.
using FramePlacer = std::function<Frame(std::int64_t w, std::int64_t h)>;

// A picture file as a frame of its own, or as the frame `place` gives it.
[[nodiscard]] Result<Frame> loadFrame(const std::string& path,
                                      const FramePlacer& place = Frame::OfSize);
void surface32topixels(SDL_Surface* surface, std::span<std::uint8_t> dst);
void putFrame(const Frame& f, std::span<std::uint8_t> dst, std::int64_t dw, std::int64_t dh,
              std::int64_t x, std::int64_t y, bool centred);
void putFrameMix(const Frame& f1, const Frame& f2, std::int64_t m, std::span<std::uint8_t> dst,
                 std::int64_t dw, std::int64_t dh, std::int64_t x, std::int64_t y, bool centred);

// Where and how the start-up opens the window for the settings' two full-screen choices.
struct WindowPlacement {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  Uint32 flags = 0;
};
[[nodiscard]] WindowPlacement placeWindow(const config::Config& cfg);
// The renderer's flags: vertical sync when the settings ask for it.
[[nodiscard]] Uint32 rendererFlags(const config::Config& cfg);
// The screen texture's format for a renderer: one that reads the pixel buffer's bytes as blue,
// green, red and ignores the fourth; RGB888 where the renderer has it, else ARGB8888.
[[nodiscard]] Uint32 screenFormat(const SDL_RendererInfo& info);

}  // namespace talvinor::video

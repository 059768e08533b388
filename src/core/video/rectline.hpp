#pragma once

#include <cstdint>
#include <span>

namespace talvinor::video {

// A line from (x1, y1) to (x2, y2), both ends included, blended pixel by pixel.
void putLine(std::span<std::uint8_t> dst, std::int64_t dw, std::int64_t dh, std::int64_t x1,
             std::int64_t y1, std::int64_t x2, std::int64_t y2, std::uint8_t r, std::uint8_t g,
             std::uint8_t b, std::uint8_t a);

// A filled rectangle with its top-left corner at (x, y), clipped to the buffer.
void putFillRect(std::span<std::uint8_t> dst, std::int64_t dw, std::int64_t dh, std::int64_t x,
                 std::int64_t y, std::int64_t w, std::int64_t h, std::uint8_t r, std::uint8_t g,
                 std::uint8_t b, std::uint8_t a);

}  // namespace talvinor::video

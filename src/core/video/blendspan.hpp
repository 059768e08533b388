#pragma once

#include <cstdint>

namespace talvinor::video {

// The n pixels from p on (n of 0 or less: none), each blended once with one colour at alpha a
// (0..255) by the one blend rule of blendWord, with the same result to the bit. Byte 3 of every
// pixel is kept and p need not be aligned.
void blendSpan(std::uint8_t* p, std::int64_t n, std::uint32_t colour, std::uint32_t a);

}  // namespace talvinor::video

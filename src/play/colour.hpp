#pragma once

#include <cstdint>

// The colours the game's screens draw in, by name. The facade takes colours as separate
// channels: callers pass c.r, c.g, c.b (and c.a where it asks for one).
namespace talvinor::colour {

struct Colour {
  std::uint8_t r = 0, g = 0, b = 0;
  std::uint8_t a = 255;  // opaque unless said otherwise
};

inline constexpr Colour kBlack{0, 0, 0};
// The menu's, the help's and the credits' texts, and the frames of the menu items.
inline constexpr Colour kLightGrey{240, 240, 240};
// An empty save slot's row.
inline constexpr Colour kDarkGrey{112, 112, 112};
// The intro's texts.
inline constexpr Colour kYellow{224, 224, 64};
inline constexpr Colour kBlue{64, 64, 224};
inline constexpr Colour kGreen{64, 224, 64};

}  // namespace talvinor::colour

#pragma once

#include <SDL.h>

#include <cstdint>

namespace talvinor::soak {

// A key pressed in one pass, with the modifiers held.
struct Press {
  SDL_Scancode code;
  SDL_Keycode sym;
  std::uint16_t mod = KMOD_NONE;
};

// The key that types a printable character on a US keyboard: upper-case letters with Shift.
inline Press typedKey(char c) {
  const bool upper = c >= 'A' && c <= 'Z';
  const SDL_Keycode sym = upper ? c - 'A' + 'a' : c;
  return {SDL_GetScancodeFromKey(sym), sym,
          static_cast<std::uint16_t>(upper ? KMOD_LSHIFT : KMOD_NONE)};
}

}  // namespace talvinor::soak

#pragma once

#include <SDL.h>

#include <vector>

namespace talvinor::test {

// The keys that end the intro and the credits early, pressed in one pass; F10 ends the game.
struct SkipKeys {
  const char* name;
  std::vector<SDL_Scancode> keys;
  bool terminate;
};

inline const std::vector<SkipKeys>& SkipKeyCases() {
  static const std::vector<SkipKeys> cases = {
      {"Space", {SDL_SCANCODE_SPACE}, false},
      {"Escape", {SDL_SCANCODE_ESCAPE}, false},
      {"Return", {SDL_SCANCODE_RETURN}, false},
      {"keypad Enter", {SDL_SCANCODE_KP_ENTER}, false},
      {"Tab", {SDL_SCANCODE_TAB}, false},
      {"F10", {SDL_SCANCODE_F10}, true},
      {"F10 wins over Space", {SDL_SCANCODE_SPACE, SDL_SCANCODE_F10}, true},
      {"F10 wins over Escape", {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_F10}, true},
  };
  return cases;
}

}  // namespace talvinor::test

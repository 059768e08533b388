/*
 * Each constant in keys.hpp is checked at compile time against SDL's scancode for the same key, so
 * a wrong value in the game's table stops the build instead of making PollKey watch a different
 * key. Each assertion covers one constant, so a constant added to keys.hpp is checked only once a
 * matching line is added here.
 */
#include "core/input/keys.hpp"

#include <SDL.h>

// The game's key table must name the same keys as SDL's scancodes.
namespace talvinor::input::keys {

static_assert(kKeyH == SDL_SCANCODE_H);
static_assert(kKeyI == SDL_SCANCODE_I);
static_assert(kKeyL == SDL_SCANCODE_L);
static_assert(kKeyN == SDL_SCANCODE_N);
static_assert(kKeyQ == SDL_SCANCODE_Q);
static_assert(kKeyR == SDL_SCANCODE_R);
static_assert(kKeyS == SDL_SCANCODE_S);
static_assert(kKeyT == SDL_SCANCODE_T);
static_assert(kKeyReturn == SDL_SCANCODE_RETURN);
static_assert(kKeyEscape == SDL_SCANCODE_ESCAPE);
static_assert(kKeyBackspace == SDL_SCANCODE_BACKSPACE);
static_assert(kKeyTab == SDL_SCANCODE_TAB);
static_assert(kKeySpace == SDL_SCANCODE_SPACE);
static_assert(kKeyF10 == SDL_SCANCODE_F10);
static_assert(kKeyHome == SDL_SCANCODE_HOME);
static_assert(kKeyPageUp == SDL_SCANCODE_PAGEUP);
static_assert(kKeyPageDown == SDL_SCANCODE_PAGEDOWN);
static_assert(kKeyRight == SDL_SCANCODE_RIGHT);
static_assert(kKeyLeft == SDL_SCANCODE_LEFT);
static_assert(kKeyDown == SDL_SCANCODE_DOWN);
static_assert(kKeyUp == SDL_SCANCODE_UP);
static_assert(kKeyPadEnter == SDL_SCANCODE_KP_ENTER);
static_assert(kKeyPad2 == SDL_SCANCODE_KP_2);
static_assert(kKeyPad3 == SDL_SCANCODE_KP_3);
static_assert(kKeyPad4 == SDL_SCANCODE_KP_4);
static_assert(kKeyPad6 == SDL_SCANCODE_KP_6);
static_assert(kKeyPad7 == SDL_SCANCODE_KP_7);
static_assert(kKeyPad8 == SDL_SCANCODE_KP_8);
static_assert(kKeyPad9 == SDL_SCANCODE_KP_9);

}  // namespace talvinor::input::keys

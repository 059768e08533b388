/*
 * Each constant is an int64 scancode, the same type as PollKey's parameter, and is used directly
 * as an index into the key queue that Init sizes to SDL's scancode count. Every value must stay
 * below that count.
 */
#pragma once

#include <cstdint>

// The keys the game polls, by SDL scancode (values checked against SDL's in keys.cpp), so that
// the game names its keys without SDL's headers.
namespace talvinor::input::keys {

inline constexpr std::int64_t kKeyH = 11;
inline constexpr std::int64_t kKeyI = 12;
inline constexpr std::int64_t kKeyL = 15;
inline constexpr std::int64_t kKeyN = 17;
inline constexpr std::int64_t kKeyQ = 20;
inline constexpr std::int64_t kKeyR = 21;
inline constexpr std::int64_t kKeyS = 22;
inline constexpr std::int64_t kKeyT = 23;
// Return, Escape, Backspace and Tab give control keycodes below 32, which PollSym128 drops, so
// these keys are seen only through PollKey; Space passes as a character.
inline constexpr std::int64_t kKeyReturn = 40;
inline constexpr std::int64_t kKeyEscape = 41;
inline constexpr std::int64_t kKeyBackspace = 42;
inline constexpr std::int64_t kKeyTab = 43;
inline constexpr std::int64_t kKeySpace = 44;
inline constexpr std::int64_t kKeyF10 = 67;
inline constexpr std::int64_t kKeyHome = 74;
inline constexpr std::int64_t kKeyPageUp = 75;
inline constexpr std::int64_t kKeyPageDown = 78;
inline constexpr std::int64_t kKeyRight = 79;
inline constexpr std::int64_t kKeyLeft = 80;
inline constexpr std::int64_t kKeyDown = 81;
inline constexpr std::int64_t kKeyUp = 82;
// The keypad keys have scancodes of their own, distinct from Return, the arrow keys and the
// top-row digits, so a caller that accepts either key polls both, for example with PollKeys.
inline constexpr std::int64_t kKeyPadEnter = 88;
inline constexpr std::int64_t kKeyPad2 = 90;
inline constexpr std::int64_t kKeyPad3 = 91;
inline constexpr std::int64_t kKeyPad4 = 92;
inline constexpr std::int64_t kKeyPad6 = 94;
inline constexpr std::int64_t kKeyPad7 = 95;
inline constexpr std::int64_t kKeyPad8 = 96;
inline constexpr std::int64_t kKeyPad9 = 97;

}  // namespace talvinor::input::keys

#include <SDL.h>

#include "core/input/input.hpp"

namespace talvinor::input {

namespace {

constexpr std::uint16_t kShiftMask = KMOD_LSHIFT | KMOD_RSHIFT;

// SDL keycodes of character keys are the unshifted characters; this gives the shifted
// characters of a US keyboard. Codes without a shifted form stay as they are.
std::int32_t shifted(std::int32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= '1' && c <= '5') return c - 16;
  switch (c) {
    case '[':
      return '{';
    case '\\':
      return '|';
    case ']':
      return '}';
    case '6':
      return '^';
    case '7':
      return '&';
    case '8':
      return '*';
    case '9':
      return '(';
    case '0':
      return ')';
    case ';':
      return ':';
    case '\'':
      return '"';
    case '/':
      return '?';
    case ',':
      return '<';
    case '.':
      return '>';
    case '=':
      return '+';
    case '-':
      return '_';
    case '`':
      return '~';
    default:
      return c;
  }
}

}  // namespace

bool Context::TestMod(std::uint16_t mask) const { return (SDL_GetModState() & mask) != 0; }

std::string Context::PollSym128() {
  std::int32_t c = keyboardSym128;
  keyboardSym128 = 0;
  // Control keys (Return, Escape, Backspace, Tab) lie below 32; keypad, arrow, function and
  // modifier keys above 127. Delete (127) passes.
  if (c < 32 || c > 127) return "";
  if (TestMod(kShiftMask)) c = shifted(c);
  return std::string(1, static_cast<char>(c));
}

}  // namespace talvinor::input

#pragma once

#include <cstdint>
#include <string>

#include "core/error.hpp"
#include "play/forward.hpp"

namespace talvinor::meta {

// Lays out the help text from the top-left corner down: each line is a paragraph wrapped to the
// screen's width on a dark box of its own.
class printState {
 public:
  explicit printState(core::Context& context);

  // Draws one line at the cursor and moves the cursor below it.
  void print(const std::string& text);
  // Back to the top, for the next pass.
  void reset();

  core::Context& ctx;
  std::int64_t w;   // wrap width
  std::int64_t x;   // left edge of every line, centred coordinates
  std::int64_t y0;  // top of the first line
  std::int64_t y;   // top of the next line
  std::int64_t sh;  // advance after a line that drew nothing
};

// The main menu's help screen: the language's "help.txt" over the menu background of the
// visit's record. Escape plays its going-back sound and returns "menu"; F10 sets the terminate
// flag and returns the empty name. A missing or unreadable help file is the error; the picture
// and the sound may have failed to load.
[[nodiscard]] Result<std::string> help(core::Context& ctx, state::States& st);

}  // namespace talvinor::meta

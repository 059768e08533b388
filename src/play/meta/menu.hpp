#pragma once

#include <string>

#include "core/error.hpp"
#include "play/forward.hpp"

namespace talvinor::meta {

// The main menu, a cross of up to six items ("resume", "save", "quit", "load", "help", "new")
// with `selected` framed. Returns the sub-screen to open ("help", "save", "load"), or the empty
// name once it has ended the game, resumed it or started a new one.
[[nodiscard]] Result<std::string> menu(core::Context& ctx, state::States& st, std::string selected);

// Whether the arrow key of a direction ("right", "up", "left", "down"), or else its keypad
// twin, was pressed in this pass; consumes what it reports.
[[nodiscard]] bool pollKeyMove(core::Context& ctx, const std::string& direction);

}  // namespace talvinor::meta

#pragma once

#include "core/error.hpp"
#include "play/forward.hpp"

namespace talvinor::meta {

// The location "CREDITS": the lines of the language's "credits.txt" scroll up over their
// background and music, then the main menu follows. Ends early on a skip key; F10 ends the game.
// Only a missing or unreadable credits file is an error.
[[nodiscard]] Error Credits(core::Context& ctx, state::States& st);

}  // namespace talvinor::meta

#pragma once

#include <functional>

#include "core/error.hpp"
#include "play/forward.hpp"

namespace talvinor::meta {

// The screen loop of the intro and the credits, which end early on F10 (which also ends the
// game) and on Escape, Space, Return, keypad Enter and Tab, polled in one poll after F10 (so all
// five are consumed). `draw` returns false when the screen's time has run out.
[[nodiscard]] Error runSkippable(core::Context& ctx, state::States& st,
                                 const std::function<bool()>& draw);

}  // namespace talvinor::meta

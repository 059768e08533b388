#pragma once

namespace talvinor::core {
class Context;
}
namespace talvinor::state {
class States;
}

namespace talvinor::meta {

// The keys that end the intro and the credits, polled after the drawing of a pass: F10 first,
// which also ends the game, then Escape, Space, Return, keypad Enter and Tab in one poll (so all
// five are consumed). True when the screen should end.
[[nodiscard]] bool pollSkip(core::Context& ctx, state::States& st);

}  // namespace talvinor::meta

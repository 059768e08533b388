#pragma once

#include "core/error.hpp"
#include "play/forward.hpp"

namespace talvinor::wimpfen {

// The own record of "wimpfen", new and all false on every entry.
struct Local {
  // The description that wakes the troop has been dismissed.
  bool troopBegTalkDescrDone = false;
};

// The painted town square: a flat picture centred over the blurred last picture of the place
// the player came from, always in fixed look. Its masters are the screen-edge exit back to
// "sponge", two zones that only show a label, the troop and the ambience.
[[nodiscard]] Error Play(core::Context& ctx, state::States& st);

}  // namespace talvinor::wimpfen

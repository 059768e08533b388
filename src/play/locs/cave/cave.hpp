#pragma once

#include "core/error.hpp"
#include "play/forward.hpp"

namespace talvinor::cave {

// The cave's own record, new on every entry: the done flags of Flora's sequences.
struct Local {
  bool taskTakenRotDone = false;  // the turn after the task has ended
  bool giftTaken = false;         // the gift's description has been dismissed
  bool giftTakenRotDone = false;  // the turn after the gift has ended
};

// The cave below the sponge, with Flora's face in the rock. Once the troop has the drawing the
// cave shows holes into the void instead of the face, and its way on leads to the tower room.
[[nodiscard]] Error Play(core::Context& ctx, state::States& st);

}  // namespace talvinor::cave

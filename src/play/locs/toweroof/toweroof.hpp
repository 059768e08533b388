#pragma once

#include "core/error.hpp"
#include "play/forward.hpp"

namespace talvinor::toweroof {

// The roof's own record, new on every entry: the done flags of the ending.
struct Local {
  bool skyRotDone = false;   // the view has turned to the sky
  bool fadeoutDone = false;  // the picture has faded to black
  bool faded = false;        // the ending is complete: leave the screen black
};

// The last location: the roof of the tower. Its one exit does not lead back down but starts
// the ending, which turns the view to the sky, fades to black and goes on to the credits.
[[nodiscard]] Error Play(core::Context& ctx, state::States& st);

}  // namespace talvinor::toweroof

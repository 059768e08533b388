#pragma once

#include "core/error.hpp"
#include "play/forward.hpp"

namespace talvinor::sponge {

// The start location's own record, new on every entry.
struct Local {
  bool fadeinDone = false;  // the opening's fade-in has ended
};

// The start location: a panorama with exits to the cave and into the painting of the square,
// and the colour well. The first entry of a game plays the opening: the view turns down from
// the sky while the picture fades in, then the three visit texts are shown.
[[nodiscard]] Error Play(core::Context& ctx, state::States& st);

}  // namespace talvinor::sponge

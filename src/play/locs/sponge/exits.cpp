#include "play/locs/sponge/exits.hpp"

#include "core/core.hpp"
#include "play/locs/exit.hpp"
#include "play/state/state.hpp"

namespace talvinor::sponge {

Error Exitsmaster::Prepare() {
  // A zone that fails to load leaves its exit out; the location runs on without it.
  exitCave = ctx->LoadZone("sponge/exit_cave").value_or(nullptr);
  exitWimpfen = ctx->LoadZone("sponge/exit_wimpfen").value_or(nullptr);
  return {};
}

void Exitsmaster::Do() {
  // Both exits are tested in every pass: where their zones overlap, the cave takes the click
  // (it polls first) and the painting's label, written later, is the one shown.
  locs::PanoramaExit(*ctx, *st, exitCave, "exit_cave", state::CursorExit, "cave");
  locs::PanoramaExit(*ctx, *st, exitWimpfen, "exit_wimpfen", state::CursorZoomin, "wimpfen");
}

}  // namespace talvinor::sponge

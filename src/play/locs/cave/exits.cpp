#include "play/locs/cave/exits.hpp"

#include "core/core.hpp"
#include "play/locs/exit.hpp"
#include "play/state/state.hpp"

namespace talvinor::cave {

Error Exitsmaster::Prepare() {
  // A zone that fails to load leaves its exit out; the location runs on without it.
  exitSponge = ctx->LoadZone("cave/exit_sponge").value_or(nullptr);
  exitVoid = ctx->LoadZone("cave/exit_void").value_or(nullptr);
  return {};
}

void Exitsmaster::Do() {
  if (st->Playstate.TroopTakenDraw) {
    locs::PanoramaExit(*ctx, *st, exitVoid, "exit_void", state::CursorExit, "toweroom");
  } else {
    locs::PanoramaExit(*ctx, *st, exitSponge, "exit_sponge", state::CursorExit, "sponge");
  }
}

}  // namespace talvinor::cave

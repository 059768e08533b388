/*
 * In fixed look with an empty hand, the screen edge becomes the exit to "sponge", taken on a
 * primary press.
 */
#include "play/locs/wimpfen/exits.hpp"

#include "core/core.hpp"
#include "play/master/keys.hpp"
#include "play/state/state.hpp"

namespace talvinor::wimpfen {

void Exitsmaster::Do() {
  state::Control& control = st->Control;
  if (control.Mode != state::ModeFixedlook || !ctx->PosOnEdge() || !control.NoItem()) return;
  control.Zone = "exit_sponge";
  control.Cursor = state::CursorZoomout;
  if (ctx->PollBtn(master::kBtnPrimary)) st->Exit("sponge");
}

}  // namespace talvinor::wimpfen

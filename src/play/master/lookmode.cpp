#include "play/master/lookmode.hpp"

#include "core/core.hpp"
#include "play/master/keys.hpp"
#include "play/state/state.hpp"

namespace talvinor::master {

void Lookmode::Do() {
  state::Control& control = st->Control;
  // Where one input or else another is tested, the second is polled only when the first was
  // not pressed, so it stays queued for the masters after this one.
  switch (control.Mode) {
    case state::ModeFreelook:
      if (ctx->PollKey(kKeyTab) || ctx->PollBtn(kBtnMiddle)) {
        control.Mode = state::ModeFixedlook;
        control.Item.clear();
        ctx->LockOrient();
      }
      break;
    case state::ModeFixedlook:
      // Polled in a flat-picture location too, where it changes nothing.
      if ((ctx->PollKey(kKeyTab) || ctx->PollBtn(kBtnMiddle)) &&
          control.View == state::ViewPanorama) {
        control.Mode = state::ModeFreelook;
        control.Item.clear();
        ctx->UnlockOrient();
      }
      if (ctx->PollKey(kKeyI) || ctx->PollWheel() != 0) {
        control.Mode = state::ModeInventory;
        control.Item.clear();
      }
      break;
    default:
      break;
  }
}

}  // namespace talvinor::master

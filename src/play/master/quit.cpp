#include "play/master/quit.hpp"

#include "core/core.hpp"
#include "play/master/keys.hpp"
#include "play/state/state.hpp"

namespace talvinor::master {

void Quit::Do() {
  if (ctx->PollKey(kKeyF10)) {
    st->Control.Exit = true;
    st->Playstate.Terminate = true;
  }
  // Outside free and fixed look Escape is left in the queue, not polled.
  const state::OperMode mode = st->Control.Mode;
  if (mode != state::ModeFreelook && mode != state::ModeFixedlook) return;
  if (ctx->PollKey(kKeyEscape)) {
    st->Control.Exit = true;
    st->Playstate.NextLoc = "META";
  }
}

}  // namespace talvinor::master

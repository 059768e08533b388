#include "play/meta/skip.hpp"

#include "core/core.hpp"
#include "play/master/keys.hpp"
#include "play/meta/keys.hpp"
#include "play/state/state.hpp"

namespace talvinor::meta {

bool pollSkip(core::Context& ctx, state::States& st) {
  if (ctx.PollKey(master::kKeyF10)) {
    st.Playstate.Terminate = true;
    return true;
  }
  return ctx.PollKeys({master::kKeyEscape, kKeySpace, kKeyReturn, kKeyPadEnter, master::kKeyTab});
}

}  // namespace talvinor::meta

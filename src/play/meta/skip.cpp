#include "play/meta/skip.hpp"

#include <cstdint>

#include "core/core.hpp"
#include "play/master/keys.hpp"
#include "play/state/state.hpp"

namespace talvinor::meta {

namespace {

constexpr std::int64_t kKeyReturn = 40;
constexpr std::int64_t kKeySpace = 44;
constexpr std::int64_t kKeyKeypadEnter = 88;

}  // namespace

bool pollSkip(core::Context& ctx, state::States& st) {
  if (ctx.PollKey(master::kKeyF10)) {
    st.Playstate.Terminate = true;
    return true;
  }
  return ctx.PollKeys(
      {master::kKeyEscape, kKeySpace, kKeyReturn, kKeyKeypadEnter, master::kKeyTab});
}

}  // namespace talvinor::meta

/*
 * Runs an intro or credits screen through runScreen, ending it without error once any of five skip
 * keys is polled.
 */
#include "play/meta/skip.hpp"

#include "play/meta/screen.hpp"

namespace talvinor::meta {

Error runSkippable(core::Context& ctx, state::States& st, const std::function<bool()>& draw) {
  return runScreen<Error>(ctx, st, draw, [&]() -> std::optional<Error> {
    if (ctx.PollKeys({kKeyEscape, kKeySpace, kKeyReturn, kKeyPadEnter, kKeyTab})) return Error();
    return std::nullopt;
  });
}

}  // namespace talvinor::meta

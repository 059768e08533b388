#include "play/meta/skip.hpp"

#include "play/meta/screen.hpp"

namespace talvinor::meta {

namespace {

constexpr std::int64_t kKeySpace = 44;
constexpr std::int64_t kKeyTab = 43;

}  // namespace

Error runSkippable(core::Context& ctx, state::States& st, const std::function<bool()>& draw) {
  return runScreen<Error>(ctx, st, draw, [&]() -> std::optional<Error> {
    if (ctx.PollKeys({kKeyEscape, kKeySpace, kKeyReturn, kKeyPadEnter, kKeyTab})) return Error();
    return std::nullopt;
  });
}

}  // namespace talvinor::meta

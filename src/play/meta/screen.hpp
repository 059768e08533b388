#pragma once

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/core.hpp"
#include "play/meta/keys.hpp"
#include "play/state/state.hpp"

namespace talvinor::meta {

// The frame loop of every meta screen, pass by pass: the clock, the input and the frame gate; a
// cleared screen; the screen's picture; the draw lock; F10, polled first on every meta screen,
// which ends the game; then the screen's own keys, which give the screen's result once they end
// it. The draw of a timed screen returns whether the screen goes on: when its time has run out,
// the screen ends in that pass, before the lock and the keys. A screen ended by F10 or by its
// time gives R{}: no error, or the empty name.
template <class R, class Draw>
[[nodiscard]] R runScreen(core::Context& ctx, state::States& st, Draw&& draw,
                          const std::function<std::optional<R>()>& keys) {
  for (;;) {
    ctx.Sync();
    ctx.VideoClear();
    if constexpr (std::is_void_v<std::invoke_result_t<Draw&>>) {
      draw();
    } else if (!draw()) {
      return R{};
    }
    ctx.LockDraw();
    if (ctx.PollKey(kKeyF10)) {
      st.Playstate.Terminate = true;
      return R{};
    }
    if (std::optional<R> result = keys()) return std::move(*result);
  }
}

}  // namespace talvinor::meta

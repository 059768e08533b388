#include "play/master/fade.hpp"

#include "core/core.hpp"
#include "play/master/ease.hpp"
#include "play/state/state.hpp"

namespace talvinor::master {

void Fade::Do() {
  state::Control& control = st->Control;
  if (!doing) {
    // A request is begun in the pass that sees it; the level first changes in the next pass.
    if (control.Fading) {
      doing = true;
      start = ctx->GetTime();
    }
    return;
  }
  // A request made while this one runs keeps its start: only duration, direction, easing and
  // done flag change.
  const std::int64_t t = ctx->GetTime() - start;
  // A duration of 0 has no way between: it ends in its first step.
  if (t <= control.FadeDuration && control.FadeDuration > 0) {
    double p = static_cast<double>(t) / static_cast<double>(control.FadeDuration);
    if (control.FadeCubic) p = smoothstep(p);
    ctx->SetFade(true, level(control.FadeOut ? 1 - p : p));
    return;
  }
  // After a fade-out the picture is bright again: the location leaves before it is seen.
  ctx->SetFade(false, 0);
  doing = false;
  control.Fading = false;
  control.FadeDoneSem.Raise();
}

}  // namespace talvinor::master

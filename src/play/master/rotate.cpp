#include "play/master/rotate.hpp"

#include <tuple>

#include "core/core.hpp"
#include "core/low/low.hpp"
#include "play/master/ease.hpp"
#include "play/state/state.hpp"

namespace talvinor::master {

void Rotate::Do() {
  state::Control& control = st->Control;
  if (!doing) {
    // A request is begun in the pass that sees it; the view first moves in the next pass.
    if (control.Rotating) {
      doing = true;
      start = ctx->GetTime();
      std::tie(yaw0, pitch0) = ctx->Orient();
    }
    return;
  }
  // A request made while this one runs keeps its start: only target, duration, easing and done
  // flag change.
  const std::int64_t t = ctx->GetTime() - start;
  // A duration of 0 has no way between: it ends at the target in its first step.
  if (t <= control.RotDuration && control.RotDuration > 0) {
    double p = static_cast<double>(t) / static_cast<double>(control.RotDuration);
    if (control.RotCubic) p = smoothstep(p);
    const low::YawPitch at =
        low::InterOrient(yaw0, pitch0, control.RotToYaw, control.RotToPitch, p);
    ctx->SetOrient(at.yaw, at.pitch);
    return;
  }
  ctx->SetOrient(control.RotToYaw, control.RotToPitch);
  doing = false;
  control.Rotating = false;
  control.RotDoneSem.Raise();
}

}  // namespace talvinor::master

/*
 * Prepare stamps the start time; each Do eases the level by smoothstep until kDuration, then Do or
 * Stop switches it off once.
 */
#include "play/master/crossfade.hpp"

#include "core/core.hpp"
#include "play/master/ease.hpp"

namespace talvinor::master {

Error Crossfade::Prepare() {
  start = ctx->GetTime();
  return {};
}

void Crossfade::Do() {
  if (done) return;
  const std::int64_t t = ctx->GetTime() - start;
  if (t < kDuration) {
    // At t = 250: p is 0.5, smoothstep keeps 0.5, level gives 128.
    const double p = static_cast<double>(t) / kDuration;
    ctx->SetCrossfade(true, level(smoothstep(p)));
    return;
  }
  ctx->SetCrossfade(false, 0);
  done = true;
}

void Crossfade::Stop() {
  if (done) return;
  ctx->SetCrossfade(false, 0);
  done = true;
}

}  // namespace talvinor::master

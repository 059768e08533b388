#include <cmath>

#include "content/sound/ambience/loops.hpp"

namespace talvinor::content::sound {

Stereo CloseLoop(Stereo longer, size_t frames) {
  const size_t fade = longer.Frames() - frames;
  Stereo out(frames);
  for (Mono* side : {&out.left, &out.right}) {
    const Mono& in = side == &out.left ? longer.left : longer.right;
    for (size_t i = 0; i < frames; ++i) (*side)[i] = in[i];
    // Equal-power crossfade: the noise on both sides is unrelated, so their powers add.
    for (size_t i = 0; i < fade && i < frames; ++i) {
      const double angle = 0.5 * kPi * static_cast<double>(i) / fade;
      (*side)[i] = static_cast<float>(in[i] * std::sin(angle) + in[frames + i] * std::cos(angle));
    }
  }
  return out;
}

}  // namespace talvinor::content::sound

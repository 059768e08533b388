/*
 * Computes envelope levels. The held-note curve rises linearly over the attack, falls linearly to
 * the sustain level over the decay and then holds. At switches to a linear ramp to zero, starting
 * from the level reached at release time.
 */
#include "content/sound/envelope.hpp"

#include <cmath>

namespace talvinor::content::sound {

namespace {

// Example with attack 0.01, decay 0.1 and sustain 0.7: at t = 0.06 the level is 1 − 0.3 × 0.05 /
// 0.1 = 0.85.
double heldLevel(const Adsr& env, double t) {
  if (t <= 0.0) return 0.0;
  if (t < env.attack) return t / env.attack;
  const double sinceAttack = t - env.attack;
  if (sinceAttack < env.decay) return 1.0 - (1.0 - env.sustain) * sinceAttack / env.decay;
  return env.sustain;
}

}  // namespace

float Adsr::At(double t, double held) const {
  if (t < held) return static_cast<float>(heldLevel(*this, t));
  const double sinceRelease = t - held;
  if (sinceRelease >= release) return 0.0f;
  const double from = heldLevel(*this, held);
  return static_cast<float>(from * (1.0 - sinceRelease / release));
}

float Decay(double t, double tau) {
  return t < 0.0 ? 0.0f : static_cast<float>(std::exp(-t / tau));
}

}  // namespace talvinor::content::sound

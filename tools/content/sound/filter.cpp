/*
 * Turns a cutoff in Hz into coefficients and then filters one sample per Process call. Set and
 * SetCutoff may be called between samples, because the filter state (low_, ic1_, ic2_) carries
 * over unchanged.
 */
#include "content/sound/filter.hpp"

#include <algorithm>
#include <cmath>

#include "content/sound/signal.hpp"

namespace talvinor::content::sound {

namespace {

// Keeps a cutoff below Nyquist, where the filters' formulas break down.
double clampCutoff(double cutoff) { return std::clamp(cutoff, 1.0, 0.49 * kRate); }

}  // namespace

void OnePole::SetCutoff(double cutoff) {
  // The one-pole smoothing factor, 1 − e^(−2π·cutoff/rate), is near 0 for low cutoffs, where the
  // filter follows slowly, and rises as the cutoff climbs.
  coeff_ = 1.0 - std::exp(-2.0 * kPi * clampCutoff(cutoff) / kRate);
}

float OnePole::Process(float in) {
  low_ += coeff_ * (in - low_);
  // The high-pass output is the input minus its low-passed part.
  return static_cast<float>(kind_ == Kind::LowPass ? low_ : in - low_);
}

void Svf::Set(double cutoff, double q) {
  g_ = std::tan(kPi * clampCutoff(cutoff) / kRate);
  k_ = 1.0 / std::max(q, 0.05);
  a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

Svf::Out Svf::Process(float in) {
  // ic1_ and ic2_ hold the two integrators' states, and each one advances by a trapezoidal step.
  const double v3 = in - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  return {static_cast<float>(v2), static_cast<float>(k_ * v1),
          static_cast<float>(in - k_ * v1 - v2)};
}

}  // namespace talvinor::content::sound

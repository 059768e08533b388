#include "content/sound/oscillator.hpp"

#include <array>
#include <cmath>
#include <cstddef>

#include "content/sound/signal.hpp"

namespace talvinor::content::sound {

namespace {

// Polynomial correction around a jump of the naive waveform at phase 0 (t in cycles, dt the
// phase step), which removes most of the aliasing of a hard edge.
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double wrap(double phase) { return phase - std::floor(phase); }

// One cycle of a sine in a table, read with linear interpolation: the error stays below
// 1e-6, and the music, which plays hundreds of bells, is made several times faster.
constexpr size_t kSineSize = 4096;
const std::array<float, kSineSize + 1>& sineTable() {
  static const auto table = [] {
    std::array<float, kSineSize + 1> t{};
    for (size_t i = 0; i <= kSineSize; ++i)
      t[i] = static_cast<float>(std::sin(2.0 * kPi * static_cast<double>(i) / kSineSize));
    return t;
  }();
  return table;
}

double tableSine(double phase) {
  const double pos = phase * kSineSize;
  const size_t i = static_cast<size_t>(pos);
  const double frac = pos - static_cast<double>(i);
  const auto& table = sineTable();
  return table[i] + (table[i + 1] - table[i]) * frac;
}

}  // namespace

float Oscillator::Next(double freq) {
  const double dt = freq / kRate;
  double out = 0.0;
  switch (wave_) {
    case Wave::Sine:
      out = tableSine(phase_);
      break;
    case Wave::Saw:
      out = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt);
      break;
    case Wave::Square:
      out = (phase_ < width_ ? 1.0 : -1.0) + polyBlep(phase_, dt) -
            polyBlep(wrap(phase_ + 1.0 - width_), dt);
      break;
    case Wave::Triangle:
      // Its harmonics fall off fast enough that the naive shape does not audibly alias.
      out = 4.0 * std::abs(phase_ - 0.5) - 1.0;
      break;
  }
  phase_ += dt;
  if (phase_ >= 1.0 || phase_ < 0.0) phase_ = wrap(phase_);
  return static_cast<float>(out);
}

}  // namespace talvinor::content::sound

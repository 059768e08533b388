#include <algorithm>
#include <cmath>

#include "content/sound/effects/effects.hpp"
#include "content/sound/filter.hpp"
#include "content/sound/mix.hpp"
#include "content/sound/noise.hpp"
#include "content/sound/random.hpp"

namespace talvinor::content::sound {

Mono PageTurn() {
  constexpr double kLength = 0.75;
  Mono out(Samples(kLength));
  Rng rng(11);
  // The sweep of the sheet through the air: band-passed noise rising in pitch as the page
  // lifts, its level shaken by a slow random flutter (the paper's rustle).
  Svf sweep(1500.0, 0.9);
  OnePole flutter(OnePole::Kind::LowPass, 35.0);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    if (i % 32 == 0) sweep.Set(1400.0 + 3200.0 * std::sin(kPi * std::min(1.0, t / 0.55)), 0.9);
    const double shape = std::sin(kPi * std::min(1.0, t / 0.6));
    const float shake = 0.6f + 4.0f * std::abs(flutter.Process(rng.Noise()));
    out[i] = sweep.Process(rng.Noise()).band * static_cast<float>(shape * shape) * shake * 0.5f;
  }
  // Crackles of the bending sheet, densest in the middle of the turn.
  for (int k = 0; k < 45; ++k) {
    const double t = 0.05 + 0.5 * std::sqrt(rng.Uniform()) * (rng.Uniform() < 0.5 ? 0.7 : 1.0);
    const Mono crackle = Click(rng.Next(), rng.Range(2500.0, 7000.0), 1.5, rng.Range(0.001, 0.004));
    Add(out, crackle, Samples(t), static_cast<float>(rng.Range(0.2, 0.9)));
  }
  // The sheet lands: a soft low flap.
  Add(out, Click(12, 350.0, 0.7, 0.025), Samples(0.58), 1.6f);
  Add(out, Click(13, 1200.0, 0.8, 0.01), Samples(0.585), 0.5f);
  FinishEffect(out, 0.05, 0.7f);
  return out;
}

}  // namespace talvinor::content::sound

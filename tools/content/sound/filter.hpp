#pragma once

namespace talvinor::content::sound {

// First-order filters (6 dB per octave): gentle tone shaping and DC removal.
class OnePole {
 public:
  enum class Kind { LowPass, HighPass };
  OnePole(Kind kind, double cutoff) : kind_(kind) { SetCutoff(cutoff); }

  void SetCutoff(double cutoff);
  float Process(float in);

 private:
  Kind kind_;
  double coeff_ = 0.0;
  double low_ = 0.0;
};

// State-variable filter (trapezoidal form, stable at every cutoff and resonance), giving its
// low-, band- and high-pass outputs at once; they add up to the input, and the band output has
// a gain of 1 at its centre. q around 0.7 is flat; higher q narrows the band and rings.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  Svf(double cutoff, double q) { Set(cutoff, q); }

  void Set(double cutoff, double q);
  Out Process(float in);

 private:
  double g_ = 0.0, k_ = 0.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
  double ic1_ = 0.0, ic2_ = 0.0;
};

}  // namespace talvinor::content::sound

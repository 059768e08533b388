#pragma once

namespace talvinor::content::sound {

enum class Wave { Sine, Saw, Square, Triangle };

// A phase-accumulating oscillator. Saw and pulse are band-limited (polyBLEP) so that high
// notes do not alias into inharmonic whistles; the triangle is plain.
class Oscillator {
 public:
  explicit Oscillator(Wave wave, double phase = 0.0, double pulseWidth = 0.5)
      : wave_(wave), phase_(phase), width_(pulseWidth) {}

  // The next sample, in [-1, 1], at the given frequency in Hz.
  float Next(double freq);

 private:
  Wave wave_;
  double phase_;  // in cycles, [0, 1)
  double width_;  // pulse width of the square, as a fraction of the cycle
};

}  // namespace talvinor::content::sound

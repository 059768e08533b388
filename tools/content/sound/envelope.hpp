#pragma once

namespace talvinor::content::sound {

// Attack, decay, sustain, release, times in seconds. The level rises linearly to 1, falls
// to the sustain level, holds while the note is held and then falls to 0 in the release time,
// starting from wherever the level was at the note's end (a short note never jumps).
struct Adsr {
  double attack = 0.01;
  double decay = 0.1;
  double sustain = 0.7;
  double release = 0.2;

  // Level at time t after the note's start, for a note held for `held` seconds.
  float At(double t, double held) const;
  // How long the note sounds in all: held time plus release.
  double Length(double held) const { return held + release; }
};

// An exponential fall: 1 at t = 0, 1/e after tau seconds.
float Decay(double t, double tau);

}  // namespace talvinor::content::sound

#include "content/sound/ambience/loops.hpp"
#include "content/sound/mix.hpp"

namespace talvinor::content::sound {

namespace {

// An ambience lies under everything else of its place: an RMS of -22 dBFS, with headroom for the
// encoder at the peaks.
constexpr float kLoopRms = 0.079f;
constexpr float kLoopPeak = 0.8f;

}  // namespace

Stereo LevelLoop(Stereo sound) {
  RemoveDc(sound.left);
  RemoveDc(sound.right);
  NormalizeLoudness(sound, kLoopRms, kLoopPeak);
  return sound;
}

}  // namespace talvinor::content::sound

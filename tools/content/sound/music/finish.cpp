#include "content/sound/music/finish.hpp"

#include "content/sound/mix.hpp"

namespace talvinor::content::sound {

namespace {

// Leaves headroom for the encoder, whose decoded waves overshoot the input a little.
constexpr float kMusicPeak = 0.8f;
// Every piece plays at one loudness, low enough to lie under the voices and the ambience of a
// place: an RMS of -22 dBFS.
constexpr float kMusicRms = 0.079f;

Stereo withoutOffset(Stereo sound) {
  RemoveDc(sound.left);
  RemoveDc(sound.right);
  return sound;
}

}  // namespace

Stereo FinishLoop(const Stereo& dry, const ReverbParams& room) {
  Stereo wet = withoutOffset(ReverbLoop(dry, room));
  NormalizeLoudness(wet, kMusicRms, kMusicPeak);
  return wet;
}

Stereo FinishOnce(const Stereo& dry, const ReverbParams& room, double fadeOut) {
  Stereo wet = withoutOffset(Reverb(dry, room));
  Normalize(wet, kMusicPeak);
  FadeEdges(wet.left, 0.0, fadeOut);  // after the offset is gone, so the end is silent
  FadeEdges(wet.right, 0.0, fadeOut);
  return wet;
}

}  // namespace talvinor::content::sound

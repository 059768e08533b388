#include "content/sound/music/finish.hpp"

#include "content/sound/mix.hpp"

namespace talvinor::content::sound {

namespace {

// Leaves headroom for the encoder, whose decoded waves overshoot the input a little.
constexpr float kMusicPeak = 0.8f;

Stereo level(Stereo sound) {
  RemoveDc(sound.left);
  RemoveDc(sound.right);
  Normalize(sound, kMusicPeak);
  return sound;
}

}  // namespace

Stereo FinishLoop(const Stereo& dry, const ReverbParams& room) {
  return level(ReverbLoop(dry, room));
}

Stereo FinishOnce(const Stereo& dry, const ReverbParams& room, double fadeOut) {
  Stereo wet = level(Reverb(dry, room));
  FadeEdges(wet.left, 0.0, fadeOut);  // after the offset is gone, so the end is silent
  FadeEdges(wet.right, 0.0, fadeOut);
  return wet;
}

}  // namespace talvinor::content::sound

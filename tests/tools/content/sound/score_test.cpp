#include "content/sound/score.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/sound/catalog.hpp"
#include "content/sound/instruments.hpp"
#include "content/sound/notation.hpp"
#include "content/sound/reverb.hpp"

namespace talvinor::content::sound {
namespace {

TEST(NotationTest, ReadsNoteNames) {
  const struct {
    const char* name;
    int pitch;  // −1: not a note
  } cases[] = {{"C4", 60}, {"A4", 69}, {"F#3", 54}, {"Bb5", 82}, {"B1", 35}, {"C0", 12},
               {"H4", -1}, {"C", -1},  {"C#", -1},  {"C44", -1}, {"c4", -1}, {"", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<int> got = ParsePitch(c.name);
    if (c.pitch < 0) {
      EXPECT_FALSE(got.has_value());
    } else {
      ASSERT_TRUE(got.has_value()) << got.error().Message();
      EXPECT_EQ(*got, c.pitch);
    }
  }
  EXPECT_NEAR(PitchHz(69), 440.0, 1e-9);
  EXPECT_NEAR(PitchHz(57), 220.0, 1e-9);
}

TEST(NotationTest, LinesHoldRestAndSkipBarMarks) {
  Score score;
  ASSERT_FALSE(AddLine(score, 2, 8.0, 0.5, "C4 - . | E4 G4 -", 0.6f));
  ASSERT_EQ(score.notes.size(), 3u);
  const struct {
    double beat, beats;
    int pitch;
  } want[] = {{8.0, 1.0, 60}, {9.5, 0.5, 64}, {10.0, 1.0, 67}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(score.notes[i].beat, want[i].beat);
    EXPECT_DOUBLE_EQ(score.notes[i].beats, want[i].beats);
    EXPECT_EQ(score.notes[i].pitch, want[i].pitch);
    EXPECT_EQ(score.notes[i].instrument, 2u);
    EXPECT_FLOAT_EQ(score.notes[i].velocity, 0.6f);
  }
  EXPECT_TRUE(AddLine(score, 0, 0.0, 1.0, "- C4", 0.5f));   // a hold without a note
  EXPECT_TRUE(AddLine(score, 0, 0.0, 1.0, "C4 X4", 0.5f));  // not a note
  ASSERT_FALSE(AddChord(score, 1, 4.0, 3.0, "D3 F3 A3", 0.5f));
  EXPECT_EQ(score.notes.back().pitch, 57);
  EXPECT_DOUBLE_EQ(score.notes.back().beats, 3.0);
  EXPECT_DOUBLE_EQ(score.notes.back().beat, 4.0);
}

TEST(NotationTest, ArpeggioBreaksTheChordIntoItsFigure) {
  Score score;
  ASSERT_FALSE(AddArpeggio(score, 3, 2.0, 0.5, "C3 G3 E4", "0 2 . 1 2", 0.7f));
  const struct {
    double beat;
    int pitch;
  } want[] = {{2.0, 48}, {2.5, 64}, {3.5, 55}, {4.0, 64}};
  ASSERT_EQ(score.notes.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    EXPECT_DOUBLE_EQ(score.notes[i].beat, want[i].beat);
    EXPECT_DOUBLE_EQ(score.notes[i].beats, 0.5);
    EXPECT_EQ(score.notes[i].pitch, want[i].pitch);
    EXPECT_EQ(score.notes[i].instrument, 3u);
  }
  const struct {
    const char* chord;
    const char* pattern;
  } bad[] = {{"C3 G3", "0 2"}, {"C3 G3", "0 x"}, {"C3 G3", "10"}, {"C3 Q3", "0"}};
  for (const auto& c : bad) EXPECT_TRUE(AddArpeggio(score, 0, 0.0, 1.0, c.chord, c.pattern, 0.5f));
}

// A loop must sound exactly as the piece does in endless play: what rings past its end is
// heard again at its start.
TEST(ScoreTest, LoopFoldsTheRingingEndOntoItsStart) {
  Score score;
  score.bpm = 120.0;
  score.bars = 1;  // two seconds
  score.instruments = {{Pad, 0.5f, -0.3f}, {[](const PlayedNote& n) { return Pluck(n, 0.5); }}};
  ASSERT_FALSE(AddLine(score, 0, 2.0, 1.0, "A3 - - -", 0.8f));  // released after the end
  ASSERT_FALSE(AddLine(score, 1, 0.0, 1.0, "E4 . . C5", 0.8f));
  const Stereo loop = RenderLoop(score, 7);
  const Stereo once = RenderOnce(score, 7, 6.0);
  const size_t n = loop.Frames();
  ASSERT_EQ(n, Samples(2.0));
  ASSERT_EQ(once.Frames(), Samples(8.0));
  float largest = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    float folded = 0.0f;
    for (size_t k = i; k < once.Frames(); k += n) folded += once.left[k];
    EXPECT_NEAR(loop.left[i], folded, 1e-5) << "at " << i;
    largest = std::max(largest, std::abs(loop.left[i] - once.left[i]));
  }
  EXPECT_GT(largest, 0.01f);  // the fold is really heard: the pad rings on at the start
}

// Played endlessly, a reverberated loop settles into a repeating pattern: ReverbLoop must
// give that pattern, with the tail of the end already ringing at the start.
TEST(ReverbTest, LoopIsTheSettledRoomOfEndlessPlay) {
  Score score;
  score.bpm = 120.0;
  score.bars = 4;  // eight seconds, longer than the room takes to fall quiet
  score.instruments = {{[](const PlayedNote& n) { return Pluck(n, 0.8); }}};
  ASSERT_FALSE(AddLine(score, 0, 12.0, 0.5, ". . . . . . G4 D5", 0.9f));
  const Stereo loop = RenderLoop(score, 3);
  const ReverbParams room{.room = 0.9, .damping = 0.3, .wet = 0.6, .dry = 1.0};
  const size_t n = loop.Frames();
  Stereo thrice(3 * n);
  for (size_t i = 0; i < 3 * n; ++i) {
    thrice.left[i] = loop.left[i % n];
    thrice.right[i] = loop.right[i % n];
  }
  const Stereo endless = Reverb(thrice, room);
  const Stereo looped = ReverbLoop(loop, room);
  const Stereo plain = Reverb(loop, room);
  double loopError = 0.0, plainError = 0.0;
  for (size_t i = 0; i < n; ++i) {
    loopError = std::max(loopError, double(std::abs(looped.right[i] - endless.right[2 * n + i])));
    plainError = std::max(plainError, double(std::abs(plain.right[i] - endless.right[2 * n + i])));
  }
  EXPECT_LT(loopError, 1e-3);
  EXPECT_GT(plainError, 1e-2);  // without the wrap the start misses the tail
}

TEST(DeterminismTest, SameSeedSameSamplesOtherSeedOtherSamples) {
  const PlayedNote note{330.0, 0.5, 0.8f, 5};
  PlayedNote other = note;
  other.seed = 6;
  EXPECT_EQ(Pluck(note, 0.5), Pluck(note, 0.5));
  EXPECT_NE(Pluck(note, 0.5), Pluck(other, 0.5));
  EXPECT_EQ(Pad(note), Pad(note));
  EXPECT_NE(Pad(note), Pad(other));
  // Every effect and sting (the music is checked by its own tests and takes longer).
  for (const SoundFile& file : Catalog()) {
    if (file.loops) continue;
    SCOPED_TRACE(file.path);
    const Result<Rendered> a = Render(file), b = Render(file);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->samples, b->samples);
    EXPECT_EQ(a->channels, file.mono ? 1 : 2);
  }
}

}  // namespace
}  // namespace talvinor::content::sound

/*
 * Writes synthesized tones with WriteOgg and decodes them back through the game's mixer, checking
 * length, level, pitch, stereo separation, byte-for-byte repeatability and rejection of bad input.
 * The mixer member opens before SetUp, which asserts it is usable and makes a temporary folder
 * that TearDown removes. A false result from WriteOgg is a good write and a true one a reported
 * failure.
 */
#include "content/sound/ogg.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/sound/mix.hpp"
#include "content/sound/oscillator.hpp"
#include "tools/content/sound/decode.hpp"

namespace talvinor::content::sound {
namespace {

// A sine of amplitude `level` lasting Samples(seconds) samples.
std::vector<float> tone(double freq, double seconds, float level) {
  Oscillator osc(Wave::Sine);
  std::vector<float> out(Samples(seconds));
  for (float& s : out) s = osc.Next(freq) * level;
  return out;
}

double rms(const std::vector<int16_t>& s, size_t from, size_t to) {
  double sum = 0.0;
  for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  // RMS over [from, to), scaled so full scale is 1.0; `to` must be greater than `from`.
  return std::sqrt(sum / (to - from)) / 32768.0;
}

// Frequency from the upward zero crossings: whole cycles between the first and the last.
double pitch(const std::vector<int16_t>& s) {
  std::vector<size_t> ups;
  for (size_t i = 1; i < s.size(); ++i)
    if (s[i - 1] < 0 && s[i] >= 0) ups.push_back(i);
  if (ups.size() < 2) return 0.0;
  // E.g. 441 upward crossings spanning 44100 samples hold 440 whole cycles, giving 440 Hz; fewer
  // than two crossings give 0.
  return (ups.size() - 1) * 44100.0 / (ups.back() - ups.front());
}

class OggTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mixer_.Ok()) << Mix_GetError();
    // Named after the test, so tests in parallel processes never share a folder.
    dir_ = std::filesystem::temp_directory_path() /
           ("talvinor_ogg_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  testing::Mixer mixer_;
  std::filesystem::path dir_;
};

TEST_F(OggTest, MonoToneComesBackWithItsLengthLevelAndPitch) {
  const struct {
    double freq, seconds;
    float level;
  } cases[] = {{440.0, 1.0, 0.5f}, {110.0, 0.3, 0.8f}, {3000.0, 2.5, 0.25f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.freq);
    const std::filesystem::path path = dir_ / "tone.ogg";
    ASSERT_FALSE(WriteOgg(path, tone(c.freq, c.seconds, c.level), 1));
    const testing::Decoded got = testing::DecodeWithMixer(path);
    ASSERT_TRUE(got.loaded) << Mix_GetError();
    EXPECT_EQ(got.left.size(), Samples(c.seconds));
    EXPECT_EQ(got.left, got.right);  // mono plays on both sides
    const size_t n = got.left.size();
    // A tenth is trimmed from each end to skip the encoder's edges; a sine's RMS is its level over
    // √2, e.g. 0.5 gives about 0.354, allowed to be off by 3% of the level.
    EXPECT_NEAR(rms(got.left, n / 10, n - n / 10), c.level / std::sqrt(2.0), 0.03 * c.level);
    // E.g. 440 Hz may read anywhere from 433.6 to 446.4.
    EXPECT_NEAR(pitch(got.left), c.freq, c.freq * 0.01 + 2.0);
  }
}

TEST_F(OggTest, StereoKeepsItsSidesApart) {
  const std::vector<float> left = tone(440.0, 1.0, 0.6f);
  // Only the left side gets the tone; the right stays as constructed and must decode to near
  // silence.
  Stereo sound(left.size());
  sound.left = left;
  const std::filesystem::path path = dir_ / "left.ogg";
  ASSERT_FALSE(WriteOgg(path, Interleave(sound), 2));
  const testing::Decoded got = testing::DecodeWithMixer(path);
  ASSERT_TRUE(got.loaded) << Mix_GetError();
  ASSERT_EQ(got.left.size(), left.size());
  // 0.6 / √2 is about 0.42, so 0.35 leaves room for encoding loss.
  EXPECT_GT(rms(got.left, 0, left.size()), 0.35);
  EXPECT_LT(rms(got.right, 0, left.size()), 0.01);
}

TEST_F(OggTest, SameSamplesGiveTheSameBytes) {
  const std::vector<float> samples = tone(660.0, 0.5, 0.5f);
  ASSERT_FALSE(WriteOgg(dir_ / "a.ogg", samples, 1));
  ASSERT_FALSE(WriteOgg(dir_ / "b.ogg", samples, 1));
  const auto read = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_FALSE(read(dir_ / "a.ogg").empty());
  EXPECT_EQ(read(dir_ / "a.ogg"), read(dir_ / "b.ogg"));
}

TEST_F(OggTest, FailuresAreReported) {
  const std::vector<float> three = {0.1f, 0.2f, 0.3f};
  // Three samples over two channels is one and a half frames.
  EXPECT_TRUE(WriteOgg(dir_ / "odd.ogg", three, 2));  // not a whole number of frames
  EXPECT_TRUE(WriteOgg(dir_ / "none.ogg", three, 0));
  EXPECT_TRUE(WriteOgg(dir_ / "missing" / "folder.ogg", three, 1));
}

}  // namespace
}  // namespace talvinor::content::sound

#include "content/voice/effects.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

using namespace talvinor::content::voice;

Wave impulse(int rate, std::size_t length, std::size_t at = 0) {
  Wave w{rate, std::vector<float>(length, 0.0f)};
  w.samples[at] = 1.0f;
  return w;
}

std::size_t loudestAt(const std::vector<float>& s) {
  return static_cast<std::size_t>(
      std::max_element(s.begin(), s.end(),
                       [](float a, float b) { return std::abs(a) < std::abs(b); }) -
      s.begin());
}

TEST(MixChorus, PlacesEachVoiceAtItsDelayAndGain) {
  const Wave a = impulse(1000, 100);
  const Wave b = impulse(1000, 100);
  const Layer layers[] = {{&a, 0.0f, 0.5f}, {&b, 0.020f, 0.25f}};
  const Wave mix = MixChorus(layers);
  EXPECT_EQ(mix.rate, 1000);
  ASSERT_EQ(mix.samples.size(), 120u);
  EXPECT_FLOAT_EQ(mix.samples[0], 0.5f);
  EXPECT_FLOAT_EQ(mix.samples[20], 0.25f);
  EXPECT_FLOAT_EQ(std::accumulate(mix.samples.begin(), mix.samples.end(), 0.0f), 0.75f);
}

TEST(MixChorus, StretchesANearVoiceToTheLeadButKeepsAFarOneAsItIs) {
  struct Case {
    std::size_t otherLength;
    std::size_t mixLength;
  };
  // 110 samples lie within 15 % of the lead's 100 and are stretched onto it; 200 do not.
  for (const Case c : {Case{110, 100}, Case{90, 100}, Case{200, 200}}) {
    SCOPED_TRACE(c.otherLength);
    const Wave lead{1000, std::vector<float>(100, 0.1f)};
    Wave other{1000, std::vector<float>(c.otherLength, 0.0f)};
    other.samples.back() = 1.0f;  // its last sample must stay its last
    const Layer layers[] = {{&lead, 0, 1}, {&other, 0, 1}};
    const Wave mix = MixChorus(layers);
    ASSERT_EQ(mix.samples.size(), c.mixLength);
    EXPECT_EQ(loudestAt(mix.samples), c.mixLength - 1);
  }
}

TEST(AddRoom, AddsADecayingTailAfterTheSound) {
  Wave w = impulse(22050, 2205);
  AddRoom(w, {.size = 1, .feedback = 0.7f, .damping = 0.3f, .wet = 0.5f, .tailSeconds = 1});
  ASSERT_EQ(w.samples.size(), 2205u + 22050u);
  const auto energy = [&](std::size_t from, std::size_t to) {
    float e = 0;
    for (std::size_t i = from; i < to; ++i) e += w.samples[i] * w.samples[i];
    return e;
  };
  EXPECT_FLOAT_EQ(w.samples[0], 0.5f);                     // the dry sound, halved by the wet share
  EXPECT_GT(energy(1, 4410), 0.001f);                      // echoes follow
  EXPECT_LT(energy(17640, 24255), energy(1, 4410) / 100);  // and die away
}

// Levels in dB of the middle half of two stretches of a compressed tone.
TEST(Compress, PressesWhatLiesAboveTheThresholdByTheRatioAndLeavesTheRestAlone) {
  struct Case {
    float quietDb;     // the second stretch, below the loud first one
    float expectedDb;  // the difference after compressing
  };
  // Threshold -24 dB below the loudest sample, ratio 4: 20 dB above it become 5; a stretch
  // below the threshold keeps its level, so it comes out 24 - 18 = 6 dB closer to the loud one.
  for (const Case c : {Case{-20, -5}, Case{-30, -12}}) {
    SCOPED_TRACE(c.quietDb);
    constexpr int kRate = 8000;
    Wave w{kRate, {}};
    for (int i = 0; i < 2 * kRate; ++i) {
      const float amplitude = i < kRate ? 1.0f : std::pow(10.0f, c.quietDb / 20);
      w.samples.push_back(amplitude * std::sin(2 * 3.14159265f * 200 * i / kRate));
    }
    const float before = w.samples[kRate + kRate / 2 + 10];
    Compress(w, {.thresholdDb = -24, .ratio = 4, .releaseSeconds = 0.02f});
    const auto levelDb = [&](int from) {
      double sum = 0;
      for (int i = from + kRate / 4; i < from + 3 * kRate / 4; ++i)
        sum += w.samples[i] * w.samples[i];
      return 10 * std::log10(sum / (kRate / 2));
    };
    EXPECT_NEAR(levelDb(kRate) - levelDb(0), c.expectedDb, 0.3);
    if (c.quietDb < -24) EXPECT_FLOAT_EQ(w.samples[kRate + kRate / 2 + 10], before);
  }
}

// The gain falls ahead of a loud stretch, so the loud stretch's first peaks are pressed like the
// rest and the gain never jumps from one sample to the next.
TEST(Compress, LowersTheGainAheadOfALoudStretch) {
  constexpr int kRate = 8000;
  Wave w{kRate, {}};
  for (int i = 0; i < 2 * kRate; ++i) {
    w.samples.push_back((i < kRate ? 0.1f : 1.0f) * std::sin(2 * 3.14159265f * 200 * i / kRate));
  }
  const Wave dry = w;
  Compress(w, {.thresholdDb = -24, .ratio = 4, .releaseSeconds = 0.02f});
  const auto gain = [&](int at) {  // over one period of the tone
    double in = 0, out = 0;
    for (int i = at; i < at + kRate / 200; ++i) {
      in += std::abs(dry.samples[i]);
      out += std::abs(w.samples[i]);
    }
    return out / in;
  };
  EXPECT_LT(gain(kRate - kRate / 100), 0.9 * gain(kRate / 2));
}

TEST(LowPass, KeepsSlowChangesAndSoftensFastOnes) {
  Wave slow{22050, std::vector<float>(2000, 0.5f)};
  LowPass(slow, 1000);
  EXPECT_NEAR(slow.samples.back(), 0.5f, 1e-3f);
  Wave fast{22050, {}};
  for (int i = 0; i < 2000; ++i) fast.samples.push_back(i % 2 ? 1.0f : -1.0f);
  LowPass(fast, 1000);
  EXPECT_LT(std::abs(fast.samples.back()), 0.3f);
}

TEST(Finish, ScalesToThePeakAndFadesBothEnds) {
  Wave w{1000, std::vector<float>(100, 0.25f)};
  w.samples[50] = -0.5f;
  Finish(w, 0.9f);
  EXPECT_FLOAT_EQ(w.samples[50], -0.9f);
  EXPECT_FLOAT_EQ(w.samples[0], 0.0f);
  EXPECT_FLOAT_EQ(w.samples[99], 0.0f);
  EXPECT_FLOAT_EQ(w.samples[20], 0.45f);
  Wave silent{1000, std::vector<float>(10, 0.0f)};
  Finish(silent, 0.9f);
  EXPECT_TRUE(
      std::all_of(silent.samples.begin(), silent.samples.end(), [](float s) { return s == 0.0f; }));
}

}  // namespace

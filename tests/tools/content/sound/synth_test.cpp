#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/sound/envelope.hpp"
#include "content/sound/filter.hpp"
#include "content/sound/instruments.hpp"
#include "content/sound/mix.hpp"
#include "content/sound/oscillator.hpp"
#include "content/sound/resonator.hpp"

namespace talvinor::content::sound {
namespace {

TEST(AdsrTest, FollowsItsShapeAndNeverJumps) {
  const Adsr env{0.1, 0.2, 0.5, 0.4};
  const struct {
    double t, held;
    float level;
  } cases[] = {
      {0.0, 1.0, 0.0f},     {0.05, 1.0, 0.5f},     {0.1, 1.0, 1.0f},  // attack
      {0.2, 1.0, 0.75f},    {0.3, 1.0, 0.5f},      {0.9, 1.0, 0.5f},  // decay, sustain
      {1.2, 1.0, 0.25f},    {1.4, 1.0, 0.0f},      {5.0, 1.0, 0.0f},  // release
      {0.05, 0.05, 0.5f},   {0.25, 0.05, 0.25f},                      // released during the attack
      {0.15, 0.15, 0.875f}, {0.35, 0.15, 0.4375f},                    // released during the decay
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "t=" << c.t << " held=" << c.held);
    EXPECT_NEAR(env.At(c.t, c.held), c.level, 1e-4);
  }
  EXPECT_DOUBLE_EQ(env.Length(1.0), 1.4);
}

TEST(DecayTest, FallsToOneOverEAfterItsTime) {
  EXPECT_FLOAT_EQ(Decay(0.0, 0.3), 1.0f);
  EXPECT_NEAR(Decay(0.3, 0.3), std::exp(-1.0), 1e-6);
  EXPECT_FLOAT_EQ(Decay(-1.0, 0.3), 0.0f);
}

// Gain of a filter for a steady sine, measured after it has settled.
template <class Process>
double gainAt(double freq, Process process) {
  Oscillator osc(Wave::Sine);
  double in = 0.0, out = 0.0;
  for (size_t i = 0; i < Samples(0.5); ++i) {
    const float x = osc.Next(freq);
    const float y = process(x);
    if (i >= Samples(0.25)) {
      in += x * x;
      out += y * y;
    }
  }
  return std::sqrt(out / in);
}

TEST(FilterTest, PassesAndStopsWhereItShould) {
  enum Kind { Low, High, SvfLow, SvfBand, SvfHigh };
  const struct {
    Kind kind;
    double cutoff, freq, minGain, maxGain;
  } cases[] = {
      {Low, 1000.0, 50.0, 0.95, 1.01},       {Low, 1000.0, 1000.0, 0.6, 0.8},
      {Low, 1000.0, 10000.0, 0.05, 0.15},    {High, 1000.0, 50.0, 0.0, 0.08},
      {High, 1000.0, 10000.0, 0.9, 1.01},    {SvfLow, 1000.0, 100.0, 0.95, 1.02},
      {SvfLow, 1000.0, 8000.0, 0.0, 0.03},   {SvfBand, 2000.0, 2000.0, 0.97, 1.03},
      {SvfBand, 2000.0, 200.0, 0.0, 0.15},   {SvfBand, 2000.0, 15000.0, 0.0, 0.2},
      {SvfHigh, 1000.0, 100.0, 0.0, 0.03},   {SvfHigh, 1000.0, 8000.0, 0.95, 1.02},
      {SvfLow, 30000.0, 1000.0, 0.95, 1.05},  // a cutoff above Nyquist stays stable
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at " << c.freq);
    double gain = 0.0;
    if (c.kind == Low || c.kind == High) {
      OnePole f(c.kind == Low ? OnePole::Kind::LowPass : OnePole::Kind::HighPass, c.cutoff);
      gain = gainAt(c.freq, [&](float x) { return f.Process(x); });
    } else {
      Svf f(c.cutoff, c.kind == SvfBand ? 2.0 : 0.7);
      gain = gainAt(c.freq, [&](float x) {
        const Svf::Out o = f.Process(x);
        return c.kind == SvfLow ? o.low : c.kind == SvfBand ? o.band : o.high;
      });
    }
    EXPECT_GE(gain, c.minGain);
    EXPECT_LE(gain, c.maxGain);
  }
}

TEST(OscillatorTest, EveryWaveHasItsPitchLevelAndNoOffset) {
  const struct {
    Wave wave;
    double freq, rms, tolerance;
  } cases[] = {
      {Wave::Sine, 440.0, 1.0 / std::sqrt(2.0), 0.01},
      {Wave::Saw, 220.0, 1.0 / std::sqrt(3.0), 0.02},
      {Wave::Square, 330.0, 1.0, 0.03},
      {Wave::Triangle, 550.0, 1.0 / std::sqrt(3.0), 0.01},
      // Only six harmonics of this saw fit below half the rate: their sum is quieter.
      {Wave::Saw, 3520.0, 0.55, 0.05},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.wave) << " at " << c.freq);
    Oscillator osc(c.wave);
    const size_t n = Samples(1.0);
    double sum = 0.0, squares = 0.0, peak = 0.0;
    std::vector<size_t> ups;
    float previous = osc.Next(c.freq);
    for (size_t i = 1; i < n; ++i) {
      const float s = osc.Next(c.freq);
      sum += s;
      squares += s * s;
      peak = std::max(peak, double(std::abs(s)));
      if (previous < 0.0f && s >= 0.0f) ups.push_back(i);
      previous = s;
    }
    ASSERT_GE(ups.size(), 2u);
    EXPECT_NEAR((ups.size() - 1) * double(kRate) / (ups.back() - ups.front()), c.freq,
                c.freq * 0.002);
    EXPECT_NEAR(std::sqrt(squares / n), c.rms, c.tolerance);
    EXPECT_NEAR(sum / n, 0.0, 0.01);
    EXPECT_LE(peak, 1.15);  // band-limiting may overshoot a little, never much
  }
}

TEST(StrikeTest, EachModeRingsAtItsPitchAndDiesInItsTime) {
  const Mode modes[] = {{500.0, 1.0f, 0.2}};
  const Mono ring = Strike(modes, 1.0);
  ASSERT_EQ(ring.size(), Samples(1.0));
  const auto levelAround = [&](double t) {
    double peak = 0.0;
    for (size_t i = Samples(t); i < Samples(t) + Samples(1.0 / 500.0); ++i)
      peak = std::max(peak, double(std::abs(ring[i])));
    return peak;
  };
  EXPECT_NEAR(levelAround(0.0), 1.0, 0.02);
  EXPECT_NEAR(levelAround(0.2), std::exp(-1.0), 0.02);
  EXPECT_NEAR(levelAround(0.4), std::exp(-2.0), 0.02);
  EXPECT_FLOAT_EQ(ring[0], 0.0f);  // starts from silence: no click of its own
}

TEST(PanTest, KeepsLoudnessAcrossTheFieldAndWrapsLoops) {
  const Mono one = {1.0f};
  const struct {
    float pan, left, right;
  } cases[] = {{-1.0f, 1.41421f, 0.0f},
               {0.0f, 1.0f, 1.0f},
               {1.0f, 0.0f, 1.41421f},
               {-0.5f, 1.30656f, 0.541196f},
               {-3.0f, 1.41421f, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pan);
    Stereo out(4);
    AddPanned(out, one, 1, 1.0f, c.pan, false);
    EXPECT_NEAR(out.left[1], c.left, 1e-4);
    EXPECT_NEAR(out.right[1], c.right, 1e-4);
  }
  Stereo loop(4), once(4);
  const Mono tail = {1.0f, 2.0f, 3.0f};
  AddPanned(loop, tail, 2, 1.0f, 0.0f, true);
  AddPanned(once, tail, 2, 1.0f, 0.0f, false);
  EXPECT_EQ(loop.left, (Mono{3.0f, 0.0f, 1.0f, 2.0f}));  // the end rings on at the start
  EXPECT_EQ(once.left, (Mono{0.0f, 0.0f, 1.0f, 2.0f}));
}

// The pitch of a sound between two times: the first lag at which the sound is nearly as like
// itself as it gets (so a note an octave off is caught), refined between samples.
double measuredPitch(const Mono& s, double from, double to) {
  const size_t a = Samples(from), b = Samples(to);
  const auto likeness = [&](size_t lag) {
    double sum = 0.0;
    for (size_t i = a; i < b; ++i) sum += double(s[i]) * s[i + lag];
    return sum;
  };
  std::vector<double> byLag(Samples(0.03));
  for (size_t lag = 1; lag < byLag.size(); ++lag) byLag[lag] = likeness(lag);
  const double best = *std::max_element(byLag.begin() + 10, byLag.end());
  for (size_t lag = 11; lag + 1 < byLag.size(); ++lag) {
    if (byLag[lag] < 0.9 * best || byLag[lag] < byLag[lag - 1] || byLag[lag] < byLag[lag + 1])
      continue;
    const double l = byLag[lag - 1], m = byLag[lag], r = byLag[lag + 1];
    return kRate / (lag + 0.5 * (l - r) / (l - 2.0 * m + r));
  }
  return 0.0;
}

struct NamedVoice {
  const char* name;
  Mono (*voice)(const PlayedNote&);
};
const NamedVoice kVoices[] = {
    {"pad", Pad},
    {"bass", Bass},
    {"flute", Flute},
    {"brass", Brass},
    {"pluck", [](const PlayedNote& n) { return Pluck(n, 0.5); }},
    {"bell", [](const PlayedNote& n) { return Bell(n, 2.0, 0.5, 1.0); }},
    {"kick", Kick},
    {"hat", Hat},
};

// A loud sound's RMS sets the scale unless its peak would pass the cap; silence stays silence.
TEST(NormalizeLoudnessTest, ReachesTheLoudnessUnlessThePeakWouldPassItsCap) {
  const struct {
    float high, low;  // a square wave alternating between the two values on both sides
    float rms, cap;
    float peakAfter;
  } cases[] = {
      {0.5f, -0.5f, 0.1f, 0.8f, 0.1f},  // RMS 0.5 brought down to 0.1: the peak follows
      {1.0f, 0.0f, 0.5f, 0.6f, 0.6f},   // RMS 0.5 would put the peak at 0.707: the cap decides
      {0.0f, 0.0f, 0.1f, 0.8f, 0.0f},   // silence
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.high << "/" << c.low);
    Stereo sound(100);
    for (size_t i = 0; i < sound.Frames(); ++i)
      sound.left[i] = sound.right[i] = i % 2 ? c.high : c.low;
    NormalizeLoudness(sound, c.rms, c.cap);
    EXPECT_NEAR(*std::ranges::max_element(sound.right), c.peakAfter, 1e-5);
    EXPECT_EQ(sound.left, sound.right);
  }
}

TEST(InstrumentTest, EveryVoicePlaysInTune) {
  for (const NamedVoice& v : kVoices) {
    if (v.voice == Kick || v.voice == Hat) continue;  // drums have no pitch
    for (double freq : {55.0, 146.8, 440.0, 987.8}) {
      SCOPED_TRACE(testing::Message() << v.name << " at " << freq);
      const Mono note = v.voice({freq, 1.0, 0.8f, 9});
      ASSERT_GT(note.size(), Samples(0.5));
      EXPECT_NEAR(measuredPitch(note, 0.1, 0.3), freq, freq * 0.006);  // a tenth of a tone
    }
  }
}

// A note cut off while still sounding ends in a click at every note of the music.
TEST(InstrumentTest, EveryVoiceStartsAndEndsInSilence) {
  for (const NamedVoice& v : kVoices) {
    for (double seconds : {0.1, 1.0}) {
      SCOPED_TRACE(testing::Message() << v.name << " held " << seconds);
      const Mono note = v.voice({220.0, seconds, 1.0f, 4});
      ASSERT_FALSE(note.empty());
      float peak = 0.0f;
      for (float x : note) peak = std::max(peak, std::abs(x));
      EXPECT_GT(peak, 0.05f);
      EXPECT_LT(std::abs(note.back()), 0.002f * peak);
      EXPECT_LT(std::abs(note.front()), 0.05f * peak);
    }
  }
}

}  // namespace
}  // namespace talvinor::content::sound

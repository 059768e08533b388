#include "content/sound/catalog.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/sound/signal.hpp"
#include "tools/content/sound/decode.hpp"

namespace talvinor::content::sound {
namespace {

// The sounds as the game gets them: the build's data folder, made by the same catalog. Reading
// them (rather than making them again here) also keeps the test processes, which ctest runs in
// parallel, from rewriting files another one is reading.
class CatalogTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(mixer_.Ok()) << Mix_GetError(); }

  static inline const std::filesystem::path dir_ = TALVINOR_DATA_DIR;
  testing::Mixer mixer_;
};

struct Level {
  double peak, rms;
};

Level levelOf(const std::vector<int16_t>& s) {
  double peak = 0.0, sum = 0.0;
  for (int16_t v : s) {
    peak = std::max(peak, std::abs(v / 32768.0));
    sum += (v / 32768.0) * (v / 32768.0);
  }
  return {peak, s.empty() ? 0.0 : std::sqrt(sum / s.size())};
}

// How much the loudness (as a log ratio) changes from the `window` samples before a point to
// the `window` samples after it, for points every `hop` samples through the sound.
std::vector<double> loudnessChanges(const std::vector<int16_t>& s, size_t window, size_t hop) {
  std::vector<double> energy(s.size() + 1, 0.0);  // running sum of squares
  for (size_t i = 0; i < s.size(); ++i) energy[i + 1] = energy[i] + double(s[i]) * s[i];
  std::vector<double> changes;
  for (size_t at = window; at + window <= s.size(); at += hop) {
    const double before = energy[at] - energy[at - window];
    const double after = energy[at + window] - energy[at];
    changes.push_back(std::abs(0.5 * std::log(after / before)));
  }
  return changes;
}

TEST(CatalogListTest, HoldsEveryNameTheGamePlays) {
  const std::vector<std::string> expected = {"sounds/master/pageturn.ogg",
                                             "sounds/dropmetal.ogg",
                                             "sounds/onecrick.ogg",
                                             "sounds/cutlery.ogg",
                                             "sounds/glass.ogg",
                                             "sounds/meta/ctick1.ogg",
                                             "sounds/meta/ctick2.ogg",
                                             "sounds/meta/wdrop.ogg",
                                             "sounds/meta/wdrop_rev.ogg",
                                             "sounds/meta/sonar.ogg",
                                             "sounds/meta/steam.ogg",
                                             "sounds/meta/zippo.ogg",
                                             "sounds/meta/zippo_rev.ogg",
                                             "sounds/meta/morvanta_talvinor.ogg",
                                             "sounds/meta/productor.ogg",
                                             "musics/ethermood.ogg",
                                             "musics/stfoland.ogg",
                                             "sounds/loops/windloop.ogg",
                                             "sounds/loops/usteam_vent.ogg",
                                             "sounds/loops/ghostscream.ogg",
                                             "sounds/loops/crowd.ogg",
                                             "sounds/loops/skool_yard2.ogg",
                                             "sounds/buzzlet.ogg",
                                             "sounds/walk_sponge.ogg",
                                             "sounds/walk_cave.ogg",
                                             "sounds/walk_tower.ogg",
                                             "sounds/dooropen.ogg",
                                             "sounds/crow.ogg",
                                             "sounds/weep.ogg",
                                             "musics/danses.ogg",
                                             "musics/november.ogg",
                                             "musics/sonata_k132.ogg",
                                             "musics/galimathias.ogg",
                                             "musics/isladelsol.ogg"};
  std::vector<std::string> listed;
  for (const SoundFile& f : Catalog()) listed.push_back(f.path);
  std::ranges::sort(listed);
  std::vector<std::string> want = expected;
  std::ranges::sort(want);
  EXPECT_EQ(listed, want);
}

TEST_F(CatalogTest, EveryFileLoadsAndIsAudibleWithoutClipping) {
  for (const SoundFile& file : Catalog()) {
    SCOPED_TRACE(file.path);
    const std::filesystem::path path = dir_ / file.path;
    if (file.IsMusic()) {
      Mix_Music* music = Mix_LoadMUS(path.c_str());
      EXPECT_NE(music, nullptr) << Mix_GetError();
      Mix_FreeMusic(music);
    }
    const testing::Decoded got = testing::DecodeWithMixer(path);
    ASSERT_TRUE(got.loaded) << Mix_GetError();
    const double seconds = got.left.size() / 44100.0;
    if (file.IsMusic()) {
      EXPECT_GE(seconds, 60.0);
      EXPECT_LE(seconds, 120.0);
    } else if (file.loops) {
      // Long enough that a player does not hear it repeat, short enough to stay small.
      EXPECT_GE(seconds, 8.0);
      EXPECT_LE(seconds, 30.0);
    } else {
      EXPECT_GE(seconds, 0.05);
      EXPECT_LE(seconds, 10.0);
    }
    for (const auto* side : {&got.left, &got.right}) {
      const Level level = levelOf(*side);
      EXPECT_LT(level.peak, 0.99);  // a full-scale sample means the encoder clipped
      EXPECT_GT(level.peak, 0.3);
      EXPECT_GT(level.rms, 0.01);
    }
  }
}

const SoundFile& entry(const std::string& path) {
  return *std::ranges::find(Catalog(), path, &SoundFile::path);
}

Mono samplesOf(const std::string& path) {
  const Result<Rendered> rendered = Render(entry(path));
  return rendered ? rendered->samples : Mono{};
}

// How often the sound crosses zero per sample: higher for brighter sounds.
double crossingRate(const Mono& s) {
  size_t crossings = 0;
  for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
  return double(crossings) / s.size();
}

TEST(CatalogListTest, PairedSoundsAreTheirPartnersBackwardsOrLower) {
  const struct {
    const char* forwards;
    const char* backwards;
  } reversed[] = {{"sounds/meta/wdrop.ogg", "sounds/meta/wdrop_rev.ogg"},
                  {"sounds/meta/zippo.ogg", "sounds/meta/zippo_rev.ogg"}};
  for (const auto& pair : reversed) {
    SCOPED_TRACE(pair.backwards);
    const Mono forwards = samplesOf(pair.forwards);
    const Mono backwards = samplesOf(pair.backwards);
    ASSERT_EQ(backwards.size(), forwards.size());
    // All but the very end, which fades out where the forward sound starts with a hit.
    const size_t n = forwards.size();
    ASSERT_GT(n, Samples(0.01));
    for (size_t i = 0; i < n - Samples(0.01); ++i) ASSERT_EQ(backwards[i], forwards[n - 1 - i]);
  }
  // The clock's second tick is its lower tock.
  EXPECT_LT(crossingRate(samplesOf("sounds/meta/ctick2.ogg")),
            0.85 * crossingRate(samplesOf("sounds/meta/ctick1.ogg")));
}

TEST(CatalogListTest, EveryOneShotEndsInSilence) {
  for (const SoundFile& file : Catalog()) {
    if (file.loops) continue;
    SCOPED_TRACE(file.path);
    const Result<Rendered> sound = Render(file);
    ASSERT_TRUE(sound.has_value());
    const std::vector<float>& s = sound->samples;
    ASSERT_GE(s.size(), 2u);
    // The last frame (one sample per channel) is silent, so the sound stops without a click.
    for (size_t i = s.size() - sound->channels; i < s.size(); ++i) EXPECT_LT(std::abs(s[i]), 1e-3f);
  }
}

// Where a loop (music or ambience) repeats, the step from its last sample to its first must
// be no larger than the steps the sound itself takes: a click is a step far outside them.
TEST_F(CatalogTest, LoopsRepeatWithoutAClick) {
  for (const SoundFile& file : Catalog()) {
    if (!file.loops) continue;
    SCOPED_TRACE(file.path);
    const testing::Decoded got = testing::DecodeWithMixer(dir_ / file.path);
    ASSERT_TRUE(got.loaded) << Mix_GetError();
    for (const auto* side : {&got.left, &got.right}) {
      const std::vector<int16_t>& s = *side;
      std::vector<int> steps;
      for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
      std::ranges::sort(steps);
      const int typical = steps[steps.size() * 99 / 100];
      EXPECT_LE(std::abs(s.front() - s.back()), typical);
      // The loudness goes on: from the last tenth of a second to the first it changes no
      // more than it does somewhere from one tenth to the next within the music (a chord
      // change is allowed, a gap or a missing reverb tail is not).
      const size_t tenth = 4410;
      const std::vector<double> changes = loudnessChanges(s, tenth, 441);
      const double seam = std::abs(std::log(levelOf({s.begin(), s.begin() + tenth}).rms /
                                            levelOf({s.end() - tenth, s.end()}).rms));
      EXPECT_LE(seam, std::ranges::max(changes));
    }
  }
}

}  // namespace
}  // namespace talvinor::content::sound

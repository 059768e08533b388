// Speech as a player hears it at the default volumes: every voice line stands clear of the
// music and the ambience loop of its place, the words of every line stand apart, and the troop
// speaks with one clear voice.
//
// Levels are measured on the files decoded by the mixer, each scaled by its volume over 128 as
// the mixer applies it, in blocks of 50 ms (the mean square of both channels):
// - a line's speech level is the mean over its active blocks, those no more than 20 dB below its
//   loudest block, so that pauses and the echo after the last word do not count;
// - the bed is the music and the loop of the place summed sample by sample, its level the mean
//   over one whole turn of the music, the shorter loop repeating under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/location_ids.hpp"
#include "support/files.hpp"
#include "tools/content/sound/decode.hpp"

namespace {

namespace fs = std::filesystem;
using talvinor::content::sound::testing::Decoded;
using talvinor::content::sound::testing::DecodeWithMixer;
using talvinor::content::sound::testing::Mixer;
using namespace talvinor::test;

const fs::path kData = TALVINOR_DATA_DIR;
// The settings a new game starts with; the data folder keeps a copy the player may have changed.
const fs::path kDefaults =
    fs::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "config.json";

constexpr std::size_t kRate = 44100;
constexpr std::size_t kBlock = kRate / 20;
constexpr double kMinMarginDb = 10.0;

struct Volumes {
  double sound = 0, voice = 0, music = 0;  // the mixer's gains, volume / 128
};

Volumes defaultVolumes() {
  const nlohmann::json cfg = nlohmann::json::parse(ReadFile(kDefaults), nullptr, false);
  if (!cfg.is_object()) return {};
  const auto gain = [&](const char* key) { return cfg.value(key, 0) / 128.0; };
  return {gain("VolSound"), gain("VolVoice"), gain("VolMusic")};
}

double dB(double meanSquare) { return 10 * std::log10(std::max(meanSquare, 1e-20)); }

double sample(const std::vector<int16_t>& side, std::size_t i) { return side[i] / 32768.0; }

// The mean square of both channels per block, the sound scaled by a gain.
std::vector<double> blockPowers(const Decoded& sound, double gain, std::size_t block = kBlock) {
  std::vector<double> blocks;
  for (std::size_t at = 0; at + block <= sound.left.size(); at += block) {
    double sum = 0;
    for (std::size_t i = at; i < at + block; ++i) {
      const double l = sample(sound.left, i), r = sample(sound.right, i);
      sum += l * l + r * r;
    }
    blocks.push_back(gain * gain * sum / (2.0 * block));
  }
  return blocks;
}

// The music and the loop of a place playing together, per block over one turn of the music.
std::vector<double> bedPowers(const Decoded& music, double musicGain, const Decoded& loop,
                              double loopGain) {
  std::vector<double> blocks;
  const std::size_t loopLength = loop.left.size();
  for (std::size_t at = 0; at + kBlock <= music.left.size(); at += kBlock) {
    double sum = 0;
    for (std::size_t i = at; i < at + kBlock; ++i) {
      const double l =
          musicGain * sample(music.left, i) + loopGain * sample(loop.left, i % loopLength);
      const double r =
          musicGain * sample(music.right, i) + loopGain * sample(loop.right, i % loopLength);
      sum += l * l + r * r;
    }
    blocks.push_back(sum / (2.0 * kBlock));
  }
  return blocks;
}

// The blocks of a line that carry its speech: no more than 20 dB below its loudest block.
bool isActive(double block, double loudest) { return block >= loudest / 100; }

double speechDb(const std::vector<double>& blocks) {
  const double loudest = std::ranges::max(blocks);
  double sum = 0;
  std::size_t count = 0;
  for (double b : blocks) {
    if (!isActive(b, loudest)) continue;
    sum += b;
    ++count;
  }
  return dB(sum / count);
}

double meanDb(const std::vector<double>& blocks) {
  double sum = 0;
  for (double b : blocks) sum += b;
  return dB(sum / static_cast<double>(blocks.size()));
}

// What plays while a talker speaks. Both talk only before the troop has taken the drawing, and
// the music and the loop of their place are those of that state.
struct Place {
  const char* name;
  const char* talker;
  const std::vector<std::string>& speeches;
  const char* music;
  const char* loop;
};

const Place kPlaces[] = {
    {"cave", "flora", kFloraSpeeches, "danses", "loops/usteam_vent"},
    {"wimpfen", "troop", kTroopSpeeches, "sonata_k132", "loops/crowd"},
};

fs::path voiceFile(const Place& place, const std::string& id) {
  return kData / "voices" / "en" / place.talker / (id + ".ogg");
}

class SpeechMix : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(mixer_.Ok()) << Mix_GetError(); }
  Mixer mixer_;
};

TEST_F(SpeechMix, EveryLineStandsWellAboveTheMusicAndAmbienceOfItsPlace) {
  const Volumes volumes = defaultVolumes();
  ASSERT_GT(volumes.voice, 0) << "no volumes in " << kDefaults;
  for (const Place& place : kPlaces) {
    SCOPED_TRACE(place.name);
    const Decoded music = DecodeWithMixer(kData / "musics" / (std::string(place.music) + ".ogg"));
    const Decoded loop = DecodeWithMixer(kData / "sounds" / (std::string(place.loop) + ".ogg"));
    ASSERT_TRUE(music.loaded && loop.loaded) << Mix_GetError();
    const double bed = meanDb(bedPowers(music, volumes.music, loop, volumes.sound));

    double least = 1e9, quietest = 1e9, loudest = -1e9;
    for (const std::string& id : place.speeches) {
      SCOPED_TRACE(id);
      const Decoded voice = DecodeWithMixer(voiceFile(place, id));
      ASSERT_TRUE(voice.loaded) << Mix_GetError();
      const double speech = speechDb(blockPowers(voice, volumes.voice));
      const double margin = speech - bed;
      EXPECT_GE(margin, kMinMarginDb) << "speech at " << speech << " dBFS";
      least = std::min(least, margin);
      quietest = std::min(quietest, speech);
      loudest = std::max(loudest, speech);
    }
    std::printf(
        "%-8s music %.1f, loop %.1f, bed %.1f dBFS; %s speaks at %.1f to %.1f dBFS; "
        "least margin %.1f dB\n",
        place.name, meanDb(blockPowers(music, volumes.music)),
        meanDb(blockPowers(loop, volumes.sound)), bed, place.talker, quietest, loudest, least);
  }
}

// Between words and phrases the sound falls far below the speech: an echo that fills those
// gaps blurs one word into the next. The quietest twentieth of a line, from its first word to
// its last, lies at least this far below its speech level (in blocks of 20 ms).
constexpr double kGapDb = 20.0;

TEST_F(SpeechMix, TheWordsOfEveryLineStandApart) {
  for (const Place& place : kPlaces) {
    for (const std::string& id : place.speeches) {
      SCOPED_TRACE(id);
      const Decoded voice = DecodeWithMixer(voiceFile(place, id));
      ASSERT_TRUE(voice.loaded) << Mix_GetError();
      const std::vector<double> blocks = blockPowers(voice, 1.0, kRate / 50);
      const double loudest = std::ranges::max(blocks);
      const auto active = [&](double b) { return isActive(b, loudest); };
      const auto first = std::ranges::find_if(blocks, active);
      const auto last = std::ranges::find_if(blocks.rbegin(), blocks.rend(), active).base();
      std::vector<double> spoken(first, last);
      std::ranges::sort(spoken);
      EXPECT_LE(dB(spoken[spoken.size() / 20]) - speechDb(blocks), -kGapDb);
    }
  }
}

// How clearly one voice sounds through a line: in each of its loud blocks of 40 ms, the
// strongest likeness of the sound to itself one voice period later (a lag of 2.5 to 12.5 ms,
// 80 to 400 Hz), as a correlation from 0 to 1; the median over the blocks. One voice repeats
// itself closely from period to period; several voices of different pitches at similar
// strength blur into a babble that does not.
double clarity(const Decoded& voice) {
  constexpr std::size_t kStep = 4;  // to 11025 Hz, which holds the voice's pitch and formants
  std::vector<double> mono;
  for (std::size_t at = 0; at + kStep <= voice.left.size(); at += kStep) {
    double sum = 0;
    for (std::size_t i = at; i < at + kStep; ++i)
      sum += sample(voice.left, i) + sample(voice.right, i);
    mono.push_back(sum / (2 * kStep));
  }
  constexpr std::size_t kRateLow = kRate / kStep;
  constexpr std::size_t kFrame = kRateLow / 25, kHop = kFrame / 2;
  constexpr std::size_t kShortest = kRateLow / 400, kLongest = kRateLow / 80;
  std::vector<double> energy, likeness;
  for (std::size_t at = 0; at + kFrame + kLongest <= mono.size(); at += kHop) {
    double e = 0;
    for (std::size_t i = at; i < at + kFrame; ++i) e += mono[i] * mono[i];
    double best = 0;
    for (std::size_t lag = kShortest; lag <= kLongest; ++lag) {
      double cross = 0, later = 0;
      for (std::size_t i = at; i < at + kFrame; ++i) {
        cross += mono[i] * mono[i + lag];
        later += mono[i + lag] * mono[i + lag];
      }
      if (e > 0 && later > 0) best = std::max(best, cross / std::sqrt(e * later));
    }
    energy.push_back(e);
    likeness.push_back(best);
  }
  // The voiced blocks: no more than 10 dB below the loudest.
  const double loudest = std::ranges::max(energy);
  std::vector<double> voiced;
  for (std::size_t i = 0; i < energy.size(); ++i) {
    if (energy[i] >= loudest / 10) voiced.push_back(likeness[i]);
  }
  std::ranges::nth_element(voiced, voiced.begin() + voiced.size() / 2);
  return voiced[voiced.size() / 2];
}

// A talker of several voices reads as one clear voice when one leads and the others stay well
// under it; at similar strengths they smear into a babble well below this.
constexpr double kLeastClarity = 0.6;

TEST_F(SpeechMix, EveryTalkerSpeaksWithOneClearVoice) {
  for (const Place& place : kPlaces) {
    double least = 1;
    for (const std::string& id : place.speeches) {
      SCOPED_TRACE(id);
      const Decoded voice = DecodeWithMixer(voiceFile(place, id));
      ASSERT_TRUE(voice.loaded) << Mix_GetError();
      const double c = clarity(voice);
      EXPECT_GE(c, kLeastClarity);
      least = std::min(least, c);
    }
    std::printf("%-8s %s: least clarity %.2f\n", place.name, place.talker, least);
  }
}

}  // namespace

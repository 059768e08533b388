/*
 * Drives the audio Context through the SDL mixer inside a temporary working folder holding sounds,
 * voices and musics folders filled with generated OGG tones. Each test opens a Context through
 * Init with fixed volumes, loads and plays effects, voices or music, then inspects the mixer
 * directly with Mix_ queries and with EngineProbe's chunk and channel values for a sound. The
 * tests pin down the channel plan, the sound cache and its clearing by Clean, and the voice being
 * cut by each new voice. They also cover music surviving Stop and Clean but ending with Drop, and
 * muting turning every call into a no-op. TearDown runs Stop, Clean and Drop in that order before
 * the folder and the audio subsystem go away.
 */
#include "core/audio/audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/sound/ogg.hpp"
#include "support/engine_probe.hpp"
#include "support/temp_dir.hpp"

namespace talvinor::audio {

using test::EngineProbe;
namespace {

namespace fs = std::filesystem;

// Each kind gets its own volume, so a chunk's or the music's volume shows which setting was
// applied to it.
constexpr int kVolSound = 100;
constexpr int kVolVoice = 90;
constexpr int kVolMusic = 70;

// SDL's dummy audio driver consumes the mix in real time, so a one-shot sound ends after its
// length: checks on one-shot plays use sounds far longer than the test, the rest loop.
constexpr double kLong = 5.0;
// A tenth of a second, used only for sounds that loop, for music, or for sounds that are loaded
// but whose one-shot play is never checked afterwards.
constexpr double kShort = 0.1;

// Every test runs in a folder of its own holding the game's sound folders, with OGG files
// encoded by the content tool's encoder.
class AudioTest : public testing::Test {
 protected:
  void SetUp() override {
    // Every relative path in the test depends on the temporary folder having been made.
    ASSERT_FALSE(dir.Path().empty());
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    // The working folder becomes the temporary one for the test's life. writeTone's paths and the
    // Context's loads by name both resolve there, as "hum" finds sounds/hum.ogg.
    cwd.emplace(dir.Path());
    for (const char* folder : {"sounds/master", "voices/en/flora", "musics"}) {
      fs::create_directories(folder);
    }
  }
  void TearDown() override {
    // Only a test that called open holds a Context; the closing order matches the one the tests
    // themselves use.
    if (audio) {
      audio->Stop();
      audio->Clean();
      audio->Drop();
    }
    // Resetting here, ahead of cwd and SDL_QuitSubSystem, destroys the Context while the audio
    // subsystem is still initialised and the working folder still in place.
    audio.reset();
    cwd.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // Sets only mute and the three volumes, leaving every other Config field at its default. The
  // Context is kept in audio so TearDown can close it.
  Context& open(bool mute = false) {
    config::Config cfg;
    cfg.Mute = mute;
    cfg.VolSound = kVolSound;
    cfg.VolVoice = kVolVoice;
    cfg.VolMusic = kVolMusic;
    Result<Context> made = Init(cfg);
    EXPECT_TRUE(made.has_value()) << made.error().Message();
    audio.emplace(std::move(*made));
    return *audio;
  }

  // A mono tone of the given length in seconds.
  static void writeTone(const fs::path& path, double seconds, float pitch = 440) {
    constexpr int kRate = 22050;
    // The sample count is seconds times 22050, truncated: kShort gives 2205 samples.
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
      samples[i] = 0.3f * std::sin(2 * 3.14159265f * pitch * static_cast<float>(i) / kRate);
    }
    const Error err = content::sound::WriteOgg(path, samples, 1, kRate);
    ASSERT_FALSE(err) << err.Message();
  }

  // Mix_Playing(-1) counts every playing channel, so removing the voice channel's count leaves the
  // effects alone.
  static int playingEffects() { return Mix_Playing(-1) - Mix_Playing(kVoiceChannel); }

  test::TempDir dir;
  std::optional<test::ScopedChdir> cwd;
  std::optional<Context> audio;
};

TEST_F(AudioTest, InitOpensTheMixerWithTheChannelPlan) {
  open();
  int rate = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
  EXPECT_EQ(rate, 44100);
  EXPECT_EQ(format, AUDIO_S16LSB);
  EXPECT_EQ(channels, 2);
  // 32 effect channels plus the voice channel make 33. Since the next test finds effects on
  // channels 1 to 32, the voice channel is channel 0, the one free channel of its one-channel
  // group.
  EXPECT_EQ(Mix_AllocateChannels(-1), 33);
  EXPECT_EQ(Mix_GroupCount(kVoiceGroup), 1);
  EXPECT_EQ(Mix_GroupAvailable(kVoiceGroup), kVoiceChannel);
  EXPECT_EQ(Mix_VolumeMusic(-1), kVolMusic);
}

TEST_F(AudioTest, EffectsTakeChannelsOneTo32AndNeverTheVoiceChannel) {
  writeTone("sounds/hum.ogg", kShort);
  Context& a = open();
  Result<SoundRef> hum = a.LoadSound("hum");
  ASSERT_TRUE(hum.has_value()) << hum.error().Message();

  std::set<std::int64_t> used;
  // Each play loops and so holds its channel, forcing the next play onto a fresh one.
  for (int i = 0; i < 32; ++i) {
    ASSERT_FALSE(a.PlaySoundLoop(*hum));
    // The recorded channel is that of the latest play only, so it is collected after each one.
    used.insert(EngineProbe::channel(**hum));
  }
  EXPECT_EQ(used.size(), 32u);
  EXPECT_EQ(*used.begin(), 1);
  EXPECT_EQ(*used.rbegin(), 32);
  EXPECT_EQ(Mix_Playing(kVoiceChannel), 0);

  // The 33rd play finds every effect channel busy. It is not given the voice channel, and the
  // sound's channel reads -1.
  const Error full = a.PlaySoundLoop(*hum);
  EXPECT_TRUE(full) << "no free channel is a failure";
  EXPECT_FALSE(full.Message().empty());
  EXPECT_EQ(EngineProbe::channel(**hum), -1);

  // With channel -1 there is nothing to halt, and stopping still reports no error.
  EXPECT_FALSE(a.StopSound(*hum));
  EXPECT_EQ(playingEffects(), 32) << "a sound whose play failed holds no channel to halt";
}

TEST_F(AudioTest, CacheReturnsTheSameSoundWithoutReadingTheFileAgain) {
  writeTone("sounds/master/pageturn.ogg", kShort);
  Context& a = open();
  Result<SoundRef> first = a.LoadSound("master/pageturn");
  ASSERT_TRUE(first.has_value()) << first.error().Message();
  ASSERT_NE(EngineProbe::chunk(**first), nullptr);
  // -2 marks a sound never played, distinct from the -1 left by a failed play.
  EXPECT_EQ(EngineProbe::channel(**first), -2);
  EXPECT_EQ(Mix_VolumeChunk(EngineProbe::chunk(**first), -1), kVolSound);

  // With the file gone, a successful second load can only come from the cache.
  fs::remove("sounds/master/pageturn.ogg");
  Result<SoundRef> again = a.LoadSound("master/pageturn");
  ASSERT_TRUE(again.has_value()) << "the cache answers without the file";
  EXPECT_EQ(*again, *first);

  a.Clean();
  EXPECT_EQ(EngineProbe::chunk(**first), nullptr) << "cleaning frees the location's sounds";
  EXPECT_FALSE(a.LoadSound("master/pageturn").has_value()) << "after a clean the file is read";

  writeTone("sounds/master/pageturn.ogg", kShort);
  Result<SoundRef> reloaded = a.LoadSound("master/pageturn");
  ASSERT_TRUE(reloaded.has_value()) << reloaded.error().Message();
  // After Clean the load makes a new sound, so the old reference no longer equals it.
  EXPECT_NE(*reloaded, *first);
}

TEST_F(AudioTest, AFailedLoadIsNotCached) {
  Context& a = open();
  Result<SoundRef> missing = a.LoadSound("late");
  ASSERT_FALSE(missing.has_value());
  EXPECT_FALSE(missing.error().Message().empty());
  // LoadPlaySound passes on the load's error unchanged, and the failure leaves no cache entry
  // behind.
  EXPECT_EQ(a.LoadPlaySound("late").Message(), missing.error().Message());

  writeTone("sounds/late.ogg", kShort);
  EXPECT_TRUE(a.LoadSound("late").has_value());
}

TEST_F(AudioTest, PlayingNoSoundIsAnError) {
  writeTone("sounds/hum.ogg", kShort);
  Context& a = open();
  Result<SoundRef> stale = a.LoadSound("hum");
  ASSERT_TRUE(stale.has_value());
  a.Clean();

  // Both a default SoundRef and one whose chunk Clean freed count as a null sound.
  for (const SoundRef& none : {SoundRef{}, *stale}) {
    EXPECT_EQ(a.PlaySound(none).Message(), "Cannot play null sound!");
    EXPECT_EQ(a.PlaySoundLoop(none).Message(), "Cannot play null sound!");
    EXPECT_FALSE(a.StopSound(none));
  }
  EXPECT_EQ(playingEffects(), 0);
}

TEST_F(AudioTest, LoadPlaySoundPlaysTheCachedSoundOnce) {
  writeTone("sounds/chime.ogg", kLong);
  Context& a = open();
  ASSERT_FALSE(a.LoadPlaySound("chime"));
  Result<SoundRef> chime = a.LoadSound("chime");
  ASSERT_TRUE(chime.has_value());
  // At least 1 because channel 0 belongs to the voice.
  EXPECT_GE(EngineProbe::channel(**chime), 1) << "the played sound is the cached one";
  EXPECT_EQ(Mix_Playing(static_cast<int>(EngineProbe::channel(**chime))), 1);
  EXPECT_EQ(Mix_GetChunk(static_cast<int>(EngineProbe::channel(**chime))),
            EngineProbe::chunk(**chime));
}

TEST_F(AudioTest, StopSoundHaltsOnlyTheChannelOfTheLastPlay) {
  writeTone("sounds/hum.ogg", kShort);
  writeTone("sounds/drip.ogg", kShort);
  Context& a = open();
  Result<SoundRef> hum = a.LoadSound("hum");
  Result<SoundRef> drip = a.LoadSound("drip");
  ASSERT_TRUE(hum.has_value() && drip.has_value());

  // Two loops of the same sound take two channels, but the sound keeps only the second, which is
  // the one StopSound halts.
  ASSERT_FALSE(a.PlaySoundLoop(*hum));
  const std::int64_t firstChannel = EngineProbe::channel(**hum);
  ASSERT_FALSE(a.PlaySoundLoop(*hum));
  const std::int64_t secondChannel = EngineProbe::channel(**hum);
  EXPECT_NE(firstChannel, secondChannel);

  EXPECT_FALSE(a.StopSound(*drip)) << "never played";
  EXPECT_EQ(playingEffects(), 2) << "a sound never played halts nothing";

  EXPECT_FALSE(a.StopSound(*hum));
  EXPECT_EQ(Mix_Playing(static_cast<int>(secondChannel)), 0);
  EXPECT_EQ(Mix_Playing(static_cast<int>(firstChannel)), 1);
}

TEST_F(AudioTest, VoicePlaysOnItsChannelAndEachNewVoiceCutsTheLastOne) {
  writeTone("voices/en/flora/greet.ogg", kLong);
  writeTone("voices/en/flora/bye.ogg", kLong + 1);
  writeTone("sounds/hum.ogg", kShort);
  Context& a = open();
  Result<SoundRef> hum = a.LoadSound("hum");
  ASSERT_TRUE(hum.has_value());
  // A looping effect runs under the voice so the StopVoice check at the end can show effects
  // survive it.
  ASSERT_FALSE(a.PlaySoundLoop(*hum));

  ASSERT_FALSE(a.LoadPlayVoice("en/flora/greet"));
  ASSERT_EQ(Mix_Playing(kVoiceChannel), 1);
  const Mix_Chunk* greet = Mix_GetChunk(kVoiceChannel);
  EXPECT_EQ(Mix_VolumeChunk(Mix_GetChunk(kVoiceChannel), -1), kVolVoice);
  // The length tells the two voices apart: bye is a second longer, so its alen differs from
  // greet's.
  const Uint32 greetLength = greet->alen;

  ASSERT_FALSE(a.LoadPlayVoice("en/flora/bye"));
  ASSERT_EQ(Mix_Playing(kVoiceChannel), 1);
  EXPECT_NE(Mix_GetChunk(kVoiceChannel)->alen, greetLength) << "the new voice replaced the old";

  // A failed voice load still halts the voice that was playing.
  const Error missing = a.LoadPlayVoice("en/flora/nothing");
  EXPECT_TRUE(missing);
  EXPECT_FALSE(missing.Message().empty());
  EXPECT_EQ(Mix_Playing(kVoiceChannel), 0) << "the old voice stops even when the new one fails";

  ASSERT_FALSE(a.LoadPlayVoice("en/flora/greet"));
  EXPECT_FALSE(a.StopVoice());
  EXPECT_EQ(Mix_Playing(kVoiceChannel), 0);
  EXPECT_EQ(Mix_Playing(static_cast<int>(EngineProbe::channel(**hum))), 1)
      << "effects are not the voice's";
}

TEST_F(AudioTest, MusicPlaysOnForTheSameNameAndStopsForAMissingOne) {
  writeTone("musics/theme.ogg", kShort);
  writeTone("musics/cave.ogg", kShort, 220);
  Context& a = open();

  ASSERT_FALSE(a.LoadPlayMusic("theme"));
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_VolumeMusic(-1), kVolMusic);

  // A restart would unpause the track; and with the file gone a reload would fail.
  Mix_PauseMusic();
  fs::remove("musics/theme.ogg");
  EXPECT_FALSE(a.LoadPlayMusic("theme"));
  EXPECT_EQ(Mix_PausedMusic(), 1) << "the same name neither restarts nor reloads";
  Mix_ResumeMusic();

  // Switching to cave makes theme a different name again, so asking for it now reads the removed
  // file and fails.
  ASSERT_FALSE(a.LoadPlayMusic("cave"));
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_TRUE(a.LoadPlayMusic("theme")) << "another name is loaded from its file";

  // With the file rewritten, theme loads and plays again.
  writeTone("musics/theme.ogg", kShort);
  ASSERT_FALSE(a.LoadPlayMusic("theme"));
  const Error missing = a.LoadPlayMusic("_");
  EXPECT_TRUE(missing);
  EXPECT_FALSE(missing.Message().empty());
  // A missing name ends the music that was playing rather than leaving it on.
  EXPECT_EQ(Mix_PlayingMusic(), 0) << "a name without a file silences the music";

  // The failed name did not become current, so theme is loaded afresh and starts.
  ASSERT_FALSE(a.LoadPlayMusic("theme")) << "the track that played before starts again";
  EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(AudioTest, StopAndCleanEndEffectsAndVoiceWhileTheMusicPlaysOn) {
  writeTone("sounds/hum.ogg", kShort);
  writeTone("voices/en/flora/greet.ogg", kLong);
  writeTone("musics/theme.ogg", kShort);
  Context& a = open();
  Result<SoundRef> hum = a.LoadSound("hum");
  ASSERT_TRUE(hum.has_value());
  ASSERT_FALSE(a.PlaySoundLoop(*hum));
  ASSERT_FALSE(a.PlaySoundLoop(*hum));
  ASSERT_FALSE(a.LoadPlayVoice("en/flora/greet"));
  ASSERT_FALSE(a.LoadPlayMusic("theme"));

  // Stop halts every channel, effects and voice alike, but leaves the music and the loaded chunks.
  a.Stop();
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_NE(EngineProbe::chunk(**hum), nullptr) << "stopping frees nothing";

  a.Clean();
  EXPECT_EQ(EngineProbe::chunk(**hum), nullptr);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  // Clean leaves the current music name in place, so asking for it again is still a no-op.
  EXPECT_FALSE(a.LoadPlayMusic("theme"));
  EXPECT_EQ(Mix_PlayingMusic(), 1) << "the music is still the current one";
}

// The mixer's own clock is the time that counts here: the check waits until the mixer has mixed
// three lengths of the track, however long that takes the audio thread.
TEST_F(AudioTest, MusicPlaysOnPastTheEndOfItsTrack) {
  writeTone("musics/theme.ogg", kShort);
  Context& a = open();
  int freq = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_NE(Mix_QuerySpec(&freq, &format, &channels), 0);
  // Static so the captureless lambda, passed as a plain C callback, can reach it. It is reset
  // because a static keeps its value from any earlier run.
  static std::atomic<std::int64_t> mixed{0};
  mixed = 0;
  Mix_SetPostMix([](void*, Uint8*, int len) { mixed += len; }, nullptr);
  ASSERT_FALSE(a.LoadPlayMusic("theme"));
  const std::int64_t trackBytes =
      static_cast<std::int64_t>(kShort * freq * channels * (SDL_AUDIO_BITSIZE(format) / 8));
  // Gives up after about 5000 one-millisecond waits.
  for (int waited = 0; mixed < 3 * trackBytes && waited < 5000; ++waited) SDL_Delay(1);
  ASSERT_GE(mixed, 3 * trackBytes) << "the mixer did not run";
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  // Detaches the callback so mixes after this test no longer add into mixed.
  Mix_SetPostMix(nullptr, nullptr);
}

TEST_F(AudioTest, CleanFreesTheVoice) {
  writeTone("voices/en/flora/greet.ogg", kLong);
  Context& a = open();
  ASSERT_FALSE(a.LoadPlayVoice("en/flora/greet"));
  a.Stop();
  // Stop frees nothing, so any drop in SDL's allocation count across Clean comes from freeing the
  // voice.
  const int held = SDL_GetNumAllocations();
  a.Clean();
  EXPECT_LT(SDL_GetNumAllocations(), held);
}

TEST_F(AudioTest, DropEndsTheMusicAndClosesTheMixer) {
  writeTone("musics/theme.ogg", kShort);
  Context& a = open();
  ASSERT_FALSE(a.LoadPlayMusic("theme"));
  a.Drop();
  // Destroying the Context after Drop also means TearDown finds no Context and does not close it a
  // second time.
  audio.reset();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  // Mix_QuerySpec returns 0 when no mixer is open.
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
}

TEST_F(AudioTest, DropFreesTheSoundsOfALocationThatWasNeverCleaned) {
  // A location that ends with an error leaves its sounds to the end of the program.
  writeTone("sounds/hum.ogg", kShort);
  writeTone("voices/en/flora/greet.ogg", kLong);
  Context& a = open();
  Result<SoundRef> hum = a.LoadSound("hum");
  ASSERT_TRUE(hum.has_value());
  ASSERT_FALSE(a.PlaySoundLoop(*hum));
  ASSERT_FALSE(a.LoadPlayVoice("en/flora/greet"));
  a.Drop();
  audio.reset();
  // The reference outlives the Context, and its chunk is gone, so Drop freed the sound without any
  // Clean.
  EXPECT_EQ(EngineProbe::chunk(**hum), nullptr);
}

TEST_F(AudioTest, MutedOpensNothingAndEveryOperationIsANoOp) {
  writeTone("sounds/hum.ogg", kShort);
  writeTone("voices/en/flora/greet.ogg", kShort);
  writeTone("musics/theme.ogg", kShort);
  Context& a = open(true);
  // A muted Init opens no audio device at all.
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "no device";

  Result<SoundRef> hum = a.LoadSound("hum");
  ASSERT_TRUE(hum.has_value());
  // A muted load succeeds with a null SoundRef. Unlike a null sound when unmuted, playing or
  // stopping it gives no error.
  EXPECT_EQ(*hum, nullptr);
  EXPECT_FALSE(a.PlaySound(*hum));
  EXPECT_FALSE(a.PlaySoundLoop(*hum));
  EXPECT_FALSE(a.StopSound(*hum));
  EXPECT_FALSE(a.LoadPlaySound("hum"));
  // Even a name with no file gives no error while muted.
  EXPECT_FALSE(a.LoadPlaySound("missing"));
  EXPECT_FALSE(a.LoadPlayVoice("en/flora/greet"));
  EXPECT_FALSE(a.StopVoice());
  EXPECT_FALSE(a.LoadPlayMusic("theme"));
  EXPECT_FALSE(a.LoadPlayMusic("missing"));
  a.Stop();
  a.Clean();
  a.Drop();
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST(AudioInitTest, AMixerThatCannotOpenIsTheError) {
  // The driver variable only matters when SDL audio starts, so the test cannot run while audio is
  // already initialised.
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << "SDL audio is held open elsewhere";
  // The previous value is kept for restoring; an unset variable is restored as an empty one.
  const std::string driver = SDL_getenv("SDL_AUDIODRIVER") ? SDL_getenv("SDL_AUDIODRIVER") : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  config::Config cfg;
  cfg.VolMusic = kVolMusic;
  Result<Context> made = Init(cfg);
  // Restored before any assertion, so a failing ASSERT cannot leave the bad driver set for later
  // tests.
  setenv("SDL_AUDIODRIVER", driver.c_str(), 1);

  ASSERT_FALSE(made.has_value());
  EXPECT_NE(made.error().Message().find("no-such-driver"), std::string::npos)
      << made.error().Message();
  // A failed Init leaves no mixer open behind it.
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
}

}  // namespace
}  // namespace talvinor::audio

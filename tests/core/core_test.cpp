/*
 * Starts the whole engine through Init with a small headless config and checks what Context does
 * across its services: start-up and failed start-up, the clock, input, the frame gate, zones,
 * sound and language. The tick source is swapped for a counter each test sets by hand, so every
 * time the engine reads is exact; SetUp installs it before Init, so the engine's zero is whatever
 * the counter held then. Tests push SDL events, call Sync to take them in as one pass, then poll.
 * EngineProbe reads state inside the video, animage and sound objects that Context does not
 * expose.
 */
#include "core/core.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "content/sound/ogg.hpp"
#include "core/low/low.hpp"
#include "support/engine_probe.hpp"
#include "support/temp_dir.hpp"

namespace talvinor::core {

using test::EngineProbe;
namespace {

namespace fs = std::filesystem;

// Kept at namespace scope because the tick source is handed over as a plain function, which cannot
// carry state of its own.
std::uint64_t fakeTicks = 0;
std::uint64_t readFakeTicks() { return fakeTicks; }

// Each test starts the whole engine headless in a folder of its own, on a test clock.
class EngineTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.Path().empty());
    // Not zero, so the tests can tell the engine's time from the raw ticks: Init takes 1000 as its
    // zero, and a counter of 1250 later reads as 250.
    fakeTicks = 1000;
    time::SetTickSource(&readFakeTicks);
  }
  void TearDown() override {
    // Drop runs while the fake clock is still installed; the optional is empty when Init failed or
    // the test already called drop(), and then nothing is dropped.
    if (engine) engine->Drop();
    engine.reset();
    time::SetTickSource(nullptr);
  }

  static config::Config settings() {
    config::Config cfg;
    cfg.AppWindowName = "test";
    cfg.XRes = 64;
    cfg.YRes = 48;
    cfg.PanFOV = 90;
    cfg.Framerate = 10;  // a frame every 100 ms
    cfg.MousePanSensit = 1;
    cfg.VolSound = 100;
    cfg.VolVoice = 100;
    cfg.VolMusic = 100;
    cfg.Lang = "en";
    cfg.NumCPU = 2;
    return cfg;
  }

  Context& start(const config::Config& cfg = settings()) {
    auto made = Init(cfg);
    EXPECT_TRUE(made) << made.error().Message();
    if (made) engine.emplace(std::move(*made));
    return *engine;
  }

  // Ends the engine inside the test; TearDown then has nothing left to do.
  void drop() {
    engine->Drop();
    engine.reset();
  }

  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static void pushKey(SDL_Scancode scancode) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = scancode;
    push(e);
  }
  static void pushMotion(std::int32_t xrel, std::int32_t yrel) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = xrel;
    e.motion.yrel = yrel;
    push(e);
  }

  // A mono tone; long enough to be still playing when a test checks.
  static void writeTone(const fs::path& path, double seconds = 5.0) {
    constexpr int kRate = 22050;
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
      samples[i] = 0.3f * std::sin(2 * 3.14159265f * 440 * static_cast<float>(i) / kRate);
    }
    fs::create_directories(path.parent_path());
    const Error err = content::sound::WriteOgg(path, samples, 1, kRate);
    ASSERT_FALSE(err) << err.Message();
  }

  // A 2 x 2 opaque red picture.
  static void writePicture(const fs::path& path) {
    fs::create_directories(path.parent_path());
    // 32-bit ARGB so the PNG keeps an alpha channel; filling with opaque red gives every texel the
    // same value.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
  }

  // Declaration order matters: the folder exists before the chdir into it, and members are
  // destroyed in reverse, so cd is undone before dir is destroyed.
  test::TempDir dir;
  test::ScopedChdir cd{dir.Path()};
  std::optional<Context> engine;
};

// The game ignores the window's close request, so it must leave the interrupt and terminate
// signals to the system: a player's Ctrl+C or a session's end still stops it.
TEST_F(EngineTest, TerminateSignalStillEndsTheProgram) {
  // The threadsafe style runs the death-test child as a fresh run of the test binary instead of a
  // bare fork of this process.
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  // If start() installed a handler that swallowed SIGTERM, the child would reach exit(0), and the
  // test would fail because it expects death by that signal.
  EXPECT_EXIT(
      {
        start();
        std::raise(SIGTERM);
        std::exit(0);
      },
      testing::KilledBySignal(SIGTERM), "");
}

TEST_F(EngineTest, OddHorizontalResolutionFailsAndShutsSdlDown) {
  config::Config cfg = settings();
  cfg.XRes = 63;
  const auto made = Init(cfg);
  ASSERT_FALSE(made);
  EXPECT_EQ(made.error().Message(), "Horizontal resolution must be even!");
  // A mask of 0 asks which subsystems are running; 0 means Init shut SDL down again before
  // returning the error.
  EXPECT_EQ(SDL_WasInit(0), 0u);
}

// The disk driver writes the mix to a file; one in a folder that does not exist cannot be
// opened, so the mixer fails after SDL, the renderer and the input have started.
TEST_F(EngineTest, AudioFailureReleasesTheWindowAndShutsSdlDown) {
  // The variables must be set before Init opens the mixer; they are put back right after Init,
  // before any assertion can return early and leave the disk driver set for later tests.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", (dir.Path() / "missing/out.raw").c_str(), 1);
  const auto made = Init(settings());
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("SDL_DISKAUDIOFILE");
  ASSERT_FALSE(made);
  EXPECT_NE(made.error().Message().find("missing/out.raw"), std::string::npos)
      << made.error().Message();
  EXPECT_EQ(SDL_WasInit(0), 0u);
  EXPECT_EQ(SDL_GetWindowFromID(1), nullptr);
}

TEST_F(EngineTest, InitStartsSdlTheServicesAndTheClockAtZero) {
  Context& e = start();
  // Sensor is masked out of both sides so the check does not depend on it; every other subsystem
  // must be up.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING & ~SDL_INIT_SENSOR),
            SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_HAPTIC |
                SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
  EXPECT_NE(EngineProbe::window(*e.Video), nullptr);
  EXPECT_EQ(e.VideoW(), 64);
  EXPECT_EQ(e.VideoH(), 48);
  EXPECT_EQ(e.VideoNumCPU(), 2);
  EXPECT_EQ(e.GetTime(), 0);
  // The language folder is langs/ followed by the Lang setting.
  EXPECT_EQ(e.LangFullDir(), "langs/en");
  EXPECT_TRUE(e.World.pieces.empty() && e.World.zones.empty());
  EXPECT_EQ(e.Orient(), (std::pair<double, double>{0, 0}));
  fakeTicks = 1250;
  e.Sync();
  EXPECT_EQ(e.GetTime(), 250);
}

TEST_F(EngineTest, InitSeedsTheRandomSourceFromTheClock) {
  std::vector<std::string> choices;
  for (int i = 0; i < 1000; ++i) choices.push_back(std::to_string(i));
  // Eight picks out of 1000 choices: two different seeds giving the same eight strings is very
  // unlikely.
  const auto picks = [&] {
    std::vector<std::string> got;
    for (int i = 0; i < 8; ++i) got.push_back(low::RandStr(choices));
    return got;
  };
  low::SeedRand(42);
  const auto fixedSeed = picks();
  low::SeedRand(42);
  start();
  EXPECT_NE(picks(), fixedSeed);
}

TEST_F(EngineTest, SyncTakesTheClockThenTheInputThenTheFrameGate) {
  Context& e = start();
  pushKey(SDL_SCANCODE_T);
  // Setting the draw lock first lets the test see whether the frame gate presented, because
  // presenting clears it.
  e.LockDraw();
  fakeTicks = 1100;  // 100 ms after the start: one frame interval
  e.Sync();
  // The frame gate saw this pass's time: it presented and cleared the draw lock.
  EXPECT_EQ(EngineProbe::lastsynctick(*e.Video), 100);
  EXPECT_FALSE(EngineProbe::drawlock(*e.Video));
  EXPECT_TRUE(e.PollKey(SDL_SCANCODE_T));
  EXPECT_FALSE(e.PollKey(SDL_SCANCODE_T));

  // Between two passes the clock and the queues hold still.
  pushKey(SDL_SCANCODE_I);
  fakeTicks = 1150;
  EXPECT_EQ(e.GetTime(), 100);
  EXPECT_FALSE(e.PollKey(SDL_SCANCODE_I));
  // Locked again so the next Sync, only 50 ms after the frame at 100, can be seen to leave it set.
  e.LockDraw();
  e.Sync();
  EXPECT_EQ(e.GetTime(), 150);
  EXPECT_TRUE(EngineProbe::drawlock(*e.Video)) << "less than a frame interval since the last frame";
  EXPECT_TRUE(e.PollKey(SDL_SCANCODE_I));
}

TEST_F(EngineTest, RunPieceStartsAtTheTimeOfThePass) {
  dir.Write("pieces/cave/rembr_flora", "100 200\n");
  writePicture("animages/cave/rembr_flora.png");

  Context& e = start();
  const auto p = e.LoadPiece("cave", "rembr_flora", "rembr_flora.png");
  ASSERT_TRUE(p) << p.error().Message();
  // 6000 - 1000 makes the pass time 5000. The counter then moves to 7000 before RunPiece, which
  // still starts the animation at 5000: the time of the pass, not of the call.
  fakeTicks = 6000;
  e.Sync();
  fakeTicks = 7000;  // late in the pass
  e.RunPiece(*p, 3, 2);
  EXPECT_EQ(EngineProbe::start(*(*p)->animage), 5000);
  EXPECT_EQ(EngineProbe::rate(*(*p)->animage), 3);
  EXPECT_EQ(EngineProbe::repeats(*(*p)->animage), 2);
}

TEST_F(EngineTest, DirXYFollowsTheViewAndTheCursor) {
  Context& e = start();
  // Locking centres the cursor, so DirXY here is the texel straight ahead of the view; the
  // expected texels match those of dirToPan for the same angles.
  e.LockOrient();
  struct Case {
    double yaw, pitch;
    std::int64_t x, y;
  };
  for (const Case& c : {Case{0, 0, 2047, 1023}, Case{-180, -90, 4095, 2047},
                        Case{90, 0, 1023, 1023}, Case{0, 90, 2047, -1}}) {
    e.SetOrient(c.yaw, c.pitch);
    EXPECT_EQ(e.DirXY(), (std::pair<std::int64_t, std::int64_t>{c.x, c.y}))
        << c.yaw << ", " << c.pitch;
  }

  // The cursor moved to the right of the centre looks to the right: larger columns; moved up,
  // smaller rows.
  e.SetOrient(0, 0);
  // Locked, so the motion moves only the cursor: 10 pixels to the right and 10 up.
  pushMotion(10, -10);
  e.Sync();
  EXPECT_EQ(e.MousePos(), (std::pair<std::int64_t, std::int64_t>{10, -10}));
  const auto [x, y] = e.DirXY();
  EXPECT_GT(x, 2047);
  EXPECT_LT(y, 1023);
}

TEST_F(EngineTest, ZoneTestsUsePanoramaTexelsOrCentredScreenPositions) {
  // The panorama is 4096 by 2048 texels, so this zone covers all of it; centre is the single texel
  // straight ahead at yaw 0, pitch 0.
  dir.Write("zones/everywhere", "0 0 4096 2048\n");
  dir.Write("zones/centre", "2047 1023 1 1\n");
  // A one-pixel zone at screen position 5,-3, where 0,0 is the screen centre.
  dir.Write("zones/button", "5 -3 1 1\n");
  Context& e = start();
  const auto everywhere = e.LoadZone("everywhere");
  const auto centre = e.LoadZone("centre");
  const auto button = e.LoadZone("button");
  ASSERT_TRUE(everywhere && centre && button);
  EXPECT_EQ(e.World.zones.size(), 3u);

  e.LockOrient();
  EXPECT_TRUE(e.DirInZone(*everywhere));
  EXPECT_TRUE(e.DirInZone(*centre));
  EXPECT_FALSE(e.PosInZone(*centre));
  e.SetOrient(0, 90);  // straight up: row -1 lies in no zone of the panorama
  EXPECT_FALSE(e.DirInZone(*everywhere));

  EXPECT_FALSE(e.PosInZone(*button));
  pushMotion(5, -3);
  e.Sync();
  EXPECT_TRUE(e.PosInZone(*button));
  // One more pixel puts the cursor at 6,-3, past the zone's single column.
  pushMotion(1, 0);
  e.Sync();
  EXPECT_FALSE(e.PosInZone(*button));
}

TEST_F(EngineTest, VoicePathIsVoicesLanguageThenTheName) {
  // Written under the language folder; the second file lacks it and so is not found.
  writeTone("voices/en/flora/speak_flora_greet1.ogg");
  writeTone("voices/flora/speak_flora_bye.ogg");
  Context& e = start();
  const Error missing = e.LoadPlayVoice("flora/speak_flora_bye");
  EXPECT_TRUE(missing) << "the language folder is part of the path";
  // The voice plays on mixer channel 0, which stays silent after the failed load.
  EXPECT_EQ(Mix_Playing(0), 0);
  const Error err = e.LoadPlayVoice("flora/speak_flora_greet1");
  EXPECT_FALSE(err) << err.Message();
  EXPECT_EQ(Mix_Playing(0), 1);
}

TEST_F(EngineTest, StopHaltsEffectsAndVoiceButNotTheMusic) {
  writeTone("sounds/hum.ogg");
  writeTone("voices/en/flora/greet.ogg");
  writeTone("musics/theme.ogg");
  Context& e = start();
  const auto hum = e.LoadSound("hum");
  ASSERT_TRUE(hum) << hum.error().Message();
  ASSERT_FALSE(e.PlaySoundLoop(*hum));
  ASSERT_FALSE(e.LoadPlayVoice("flora/greet"));
  ASSERT_FALSE(e.LoadPlayMusic("theme"));
  // -1 counts every playing channel, here the looping sound and the voice; music is not counted
  // among the channels.
  ASSERT_EQ(Mix_Playing(-1), 2);

  e.Stop();
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_NE(EngineProbe::chunk(**hum), nullptr) << "Stop frees nothing";
}

TEST_F(EngineTest, CleanForgetsTheLocationAndKeepsWhatCarriesOver) {
  dir.Write("langs/en/cave.json", R"([["exit_sponge", "To the sponge"]])");
  dir.Write("zones/door", "1 2 3 4\n");
  writeTone("sounds/hum.ogg");
  writeTone("musics/theme.ogg");
  writePicture("animages/cave/mark.png");

  Context& e = start();
  ASSERT_FALSE(e.LangAdd("cave.json"));
  ASSERT_EQ(e.LangGet("exit_sponge"), "To the sponge");
  ASSERT_TRUE(e.LoadZone("door"));
  const auto mark = e.LoadAnimage("cave/mark.png");
  ASSERT_TRUE(mark);
  // Paints the red picture into the panorama at column 10, row 20, which the last check reads
  // back.
  e.PanAnimage(*mark, 10, 20, false);
  const auto hum = e.LoadSound("hum");
  ASSERT_TRUE(hum);
  ASSERT_EQ(*e.LoadSound("hum"), *hum) << "cached within the location";
  ASSERT_FALSE(e.LoadPlayMusic("theme"));
  // A view turned away from zero, so the check after Clean shows that the orientation is kept.
  e.SetOrient(30, 10);

  e.Stop();
  e.Clean();
  EXPECT_EQ(e.LangGet("exit_sponge"), "");
  EXPECT_TRUE(e.World.zones.empty());
  EXPECT_TRUE(EngineProbe::animages(*e.Video).empty());
  EXPECT_EQ(EngineProbe::chunk(**hum), nullptr) << "the location's sounds are freed";
  const auto again = e.LoadSound("hum");
  ASSERT_TRUE(again);
  EXPECT_NE(*again, *hum) << "the cache starts afresh";

  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(e.Orient(), (std::pair<double, double>{30, 10}));
  // Row 20, column 10 of a 4096-texel-wide panorama at 4 bytes a texel gives (20 * 4096 + 10) * 4
  // = 327720; byte 2 of that texel is the one the red picture fills.
  const std::size_t texel = (20 * 4096 + 10) * 4;
  EXPECT_GT(EngineProbe::panorama(*e.Video)[texel + 2], 200)
      << "the panorama keeps what was painted";
}

TEST_F(EngineTest, DropReleasesAudioRendererAndSdl) {
  writeTone("musics/theme.ogg");
  Context& e = start();
  ASSERT_FALSE(e.LoadPlayMusic("theme"));
  drop();
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  // Mix_QuerySpec returns 0 when no audio device is open.
  EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0) << "the mixer is closed";
  EXPECT_EQ(SDL_WasInit(0), 0u);
}

TEST_F(EngineTest, ForwardersReachTheirService) {
  Context& e = start();
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -2;
  push(wheel);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_RIGHT;
  push(click);
  pushKey(SDL_SCANCODE_UP);
  e.Sync();
  // With LeftHand left off, the right button lands on index 2, not 0.
  EXPECT_FALSE(e.PollBtn(0));
  EXPECT_TRUE(e.PollBtn(2));
  EXPECT_EQ(e.PollWheel(), -2);
  EXPECT_TRUE(e.PollKeys({SDL_SCANCODE_DOWN, SDL_SCANCODE_UP}));
  EXPECT_EQ(e.FontHeight(99), 0);
  // The cursor is still at the centre, 0,0: not on an edge, and inside the one-pixel rectangle at
  // 0,0.
  EXPECT_TRUE(e.PosOnEdge() == false && e.PosInRect(0, 0, 1, 1));

  e.UnlockOrient();
  pushMotion(-4, 0);
  e.Sync();
  // Half a degree per pixel at sensitivity 1; the cursor moved as well, 4 pixels of a 64 pixel
  // wide view of 90 degrees.
  EXPECT_EQ(e.Orient().first, 2) << "mouse to the left turns the view to the left";
  const auto [phi, theta] = e.Dir();
  // The cursor adds atan of its tangent offset. 64 pixels span tan(45) = 1 on each side, so one
  // pixel is 2 / 64. The 4 pixels give atan(0.125), about 7.125 degrees, on top of the yaw of 2.
  EXPECT_NEAR(phi, 2 + std::atan(4 * 2.0 / 64) * 180 / std::numbers::pi, 1e-9);
  EXPECT_NEAR(theta, 0, 1e-9);
}

}  // namespace
}  // namespace talvinor::core

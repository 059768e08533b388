/*
 * Tests a Context's setup, teardown and per-frame Sync, reading and setting its private state
 * through EngineProbe. RendererTest starts SDL video and builds full contexts with Init from a
 * small config. The other tests use makeBufferContext, which holds buffers but no texture. Sync is
 * the centre of most cases. When the frame interval has passed it applies fade and crossfade,
 * presents, advances the registered images, releases the draw lock and records the tick. A Sync
 * that comes too early leaves all of that as it was. So a test that locks drawing must call Sync
 * for the lock to open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/video/pan.hpp"
#include "core/video/raytables.hpp"
#include "core/video/video.hpp"
#include "core/video/video_local.hpp"
#include "support/engine_probe.hpp"
#include "video_fixture.hpp"

namespace talvinor::video {

using test::EngineProbe;
namespace {

using test::Bgra;
using test::bgraAt;
using test::fillBuffer;
using test::makeBufferContext;

// Callers get a copy and change other fields on it; only the frame rate is a parameter.
config::Config smallScreen(std::int64_t framerate) {
  config::Config cfg;
  cfg.AppWindowName = "renderer test";
  cfg.XRes = 64;
  cfg.YRes = 36;
  cfg.PanFOV = 90;
  cfg.Framerate = framerate;
  cfg.NumCPU = 2;
  return cfg;
}

class RendererTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(sdl_.Ok()) << SDL_GetError(); }

  // Records a failure and returns null instead of asserting, so every caller must check the result
  // before use. The ternary keeps error() from being read on success.
  std::unique_ptr<Context> start(const config::Config& cfg) {
    auto v = Init(cfg);
    EXPECT_TRUE(v.has_value()) << (v ? "" : v.error().Message());
    return v ? std::move(*v) : nullptr;
  }

  test::SdlVideo sdl_;
};

TEST_F(RendererTest, InitBuildsBuffersOfTheScreenSize) {
  auto v = start(smallScreen(60));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->W(), 64);
  EXPECT_EQ(v->H(), 36);
  EXPECT_EQ(v->NumCPU(), 2);
  EXPECT_NE(EngineProbe::window(*v), nullptr);
  EXPECT_NE(EngineProbe::renderer(*v), nullptr);
  EXPECT_NE(EngineProbe::screen(*v), nullptr);
  for (const auto* buf :
       {&EngineProbe::pixels(*v), &EngineProbe::screenshot(*v), &EngineProbe::screenshotBlur(*v)}) {
    // 64 x 36 pixels of four bytes each is 9216 bytes, for the frame, the screenshot and its blur
    // alike.
    EXPECT_EQ(buf->size(), 64u * 36 * 4);
  }
  // The panorama is expected at 4096 x 2048 four-byte pixels, not at the screen size.
  EXPECT_EQ(EngineProbe::panorama(*v).size(), 4096u * 2048 * 4);
  // 181 tables are expected for this screen size and a PanFOV of 90.
  EXPECT_EQ(EngineProbe::rays(*v)->size(), 181);
  EXPECT_FALSE(EngineProbe::drawlock(*v));
  // Drop runs while the fixture's SDL is still up, before the fixture is torn down.
  v->Drop();
}

TEST_F(RendererTest, OddWidthIsRefusedAndOddHeightAccepted) {
  auto cfg = smallScreen(60);
  cfg.XRes = 65;
  auto refused = Init(cfg);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().Message(), "Horizontal resolution must be even!");

  cfg.XRes = 64;
  // Only the width has to be even; an odd height is kept as given.
  cfg.YRes = 35;
  auto v = start(cfg);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->H(), 35);
}

// The window follows the settings' two full-screen choices and the renderer their vertical sync;
// the screen texture is made after the hint that asks for smooth scaling. (The software renderer
// of the tests reports vertical sync whatever it was asked, so the flags asked for are checked.)
TEST_F(RendererTest, WindowFlagsVsyncAndScalingFollowTheSettings) {
  struct Case {
    const char* name;
    bool full, desk, vsync;
    WindowPlacement place;
  };
  // Desktop full screen expects position 0x2FFF0000 and size 0 x 0. Plain full screen expects
  // 0x1FFF0000 and the screen size. A window keeps 0x2FFF0000 and the screen size whatever
  // FullScrDesk says.
  const Case cases[] = {
      {"desktop full screen",
       true,
       true,
       false,
       {0x2FFF0000, 0x2FFF0000, 0, 0, SDL_WINDOW_FULLSCREEN_DESKTOP}},
      {"full screen", true, false, true, {0x1FFF0000, 0x1FFF0000, 64, 36, SDL_WINDOW_FULLSCREEN}},
      {"window", false, true, true, {0x2FFF0000, 0x2FFF0000, 64, 36, SDL_WINDOW_SHOWN}},
      {"window without vertical sync",
       false,
       false,
       false,
       {0x2FFF0000, 0x2FFF0000, 64, 36, SDL_WINDOW_SHOWN}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The hint is reset to nearest before each Init, so a linear scale mode on the texture can
    // only come from Init asking for it.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    auto cfg = smallScreen(60);
    cfg.FullScr = c.full;
    cfg.FullScrDesk = c.desk;
    cfg.VSync = c.vsync;
    const WindowPlacement place = placeWindow(cfg);
    EXPECT_EQ(place.x, c.place.x);
    EXPECT_EQ(place.y, c.place.y);
    EXPECT_EQ(place.w, c.place.w);
    EXPECT_EQ(place.h, c.place.h);
    EXPECT_EQ(place.flags, c.place.flags);
    // 4 is SDL_RENDERER_PRESENTVSYNC; without vertical sync no flag is asked for.
    EXPECT_EQ(rendererFlags(cfg), c.vsync ? 4u : 0u);
    auto v = start(cfg);
    ASSERT_NE(v, nullptr);
    // The mask covers both SDL_WINDOW_FULLSCREEN and the desktop bit. That compares the kind of
    // full screen and ignores the window's other flags.
    EXPECT_EQ(SDL_GetWindowFlags(EngineProbe::window(*v)) & SDL_WINDOW_FULLSCREEN_DESKTOP,
              c.place.flags & SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    ASSERT_EQ(SDL_GetTextureScaleMode(EngineProbe::screen(*v), &scale), 0) << SDL_GetError();
    EXPECT_EQ(scale, SDL_ScaleModeLinear);
    v->Drop();
  }
  // Restores the hint so later tests start from SDL's default.
  SDL_ResetHint(SDL_HINT_RENDER_SCALE_QUALITY);
}

TEST_F(RendererTest, DropIsSafeTwiceAndOnABareRenderer) {
  auto v = start(smallScreen(60));
  ASSERT_NE(v, nullptr);
  v->Drop();
  // After Drop the three handles are null. Both the second Drop and a Drop on a default-built
  // Context must then return normally.
  EXPECT_EQ(EngineProbe::window(*v), nullptr);
  EXPECT_EQ(EngineProbe::renderer(*v), nullptr);
  EXPECT_EQ(EngineProbe::screen(*v), nullptr);
  v->Drop();
  Context bare;
  bare.Drop();
}

// Drop comes while the background still builds the tables (at 320 x 240 that takes a good part
// of a second): it stops the builders, so nothing of the tables changes after it, and what was
// built before it is whole.
TEST_F(RendererTest, DropDuringTheBackgroundTableBuildStopsIt) {
  auto cfg = smallScreen(60);
  cfg.XRes = 320;
  cfg.YRes = 240;
  cfg.NumCPU = 3;
  // The base rays the builders work from, made again here so each table can be rebuilt on this
  // thread and compared.
  const std::vector<RayF> base = makeBaseRays(cfg.XRes, cfg.YRes, cfg.PanFOV);
  for (int round = 0; round < 3; ++round) {
    auto v = start(cfg);
    ASSERT_NE(v, nullptr);
    v->Drop();
    const RayTables& rays = *EngineProbe::rays(*v);
    std::vector<std::vector<std::uint16_t>> after;
    std::vector<bool> built;
    for (std::int64_t i = 0; i < rays.size(); ++i) {
      after.emplace_back(rays[i].begin(), rays[i].end());
      built.push_back(rays.IsBuilt(i));
    }
    // At least one table must still be unbuilt, or Drop came after the build ended and the round
    // proves nothing.
    EXPECT_LT(std::count(built.begin(), built.end(), true), rays.size()) << "round " << round;
    // Building every table once more on this thread gives a running builder time to show.
    for (std::int64_t i = 0; i < rays.size(); ++i) {
      std::vector<std::uint16_t> plain(after[static_cast<size_t>(i)].size());
      // Rebuilds table i over the whole base range, the result a finished builder would have left.
      precalcRaysRoutine(plain, i, base, 0, static_cast<std::int64_t>(base.size()));
      // Only tables marked built are compared; an unbuilt table may hold a partial build.
      if (built[static_cast<size_t>(i)]) {
        EXPECT_EQ(after[static_cast<size_t>(i)], plain) << "table " << i;
      }
    }
    // After the time the rebuild took, each mark and each table must still equal the snapshot
    // taken right after Drop; a builder left running would have changed one.
    for (std::int64_t i = 0; i < rays.size(); ++i) {
      EXPECT_EQ(rays.IsBuilt(i), built[static_cast<size_t>(i)]) << "table " << i;
      EXPECT_TRUE(std::ranges::equal(rays[i], after[static_cast<size_t>(i)])) << "table " << i;
    }
  }
}

// The frame gate: which Sync presents, for frame rates and the tick of the last present.
struct GateCase {
  std::int64_t framerate;
  std::int64_t lastPresent;
  std::int64_t tick;
  // Whether this Sync shows a frame.
  bool presents;
};

class FrameGateTest : public RendererTest, public testing::WithParamInterface<GateCase> {};

// The draw is locked before Sync. A present releases the lock and moves lastsynctick to the tick;
// a skipped Sync leaves both as they were.
TEST_P(FrameGateTest, PresentsOnlyOnceTheIntervalHasPassed) {
  const GateCase c = GetParam();
  auto v = start(smallScreen(c.framerate));
  ASSERT_NE(v, nullptr);
  EngineProbe::lastsynctick(*v) = c.lastPresent;
  v->LockDraw();
  v->Sync(c.tick);
  EXPECT_EQ(EngineProbe::numshows(*v), c.presents ? 1 : 0);
  EXPECT_EQ(EngineProbe::drawlock(*v), !c.presents);
  EXPECT_EQ(EngineProbe::lastsynctick(*v), c.presents ? c.tick : c.lastPresent);
}

// The cases fit an interval of 1000 / framerate in whole milliseconds, reached once tick minus the
// last present is at least that. At 60 the interval is 16, so 1015 is too early and 1016 presents.
// At 30 it is 33. At 2000 it is 0, so a Sync at the same tick presents.
INSTANTIATE_TEST_SUITE_P(
    Intervals, FrameGateTest,
    testing::Values(GateCase{60, 1000, 1015, false}, GateCase{60, 1000, 1016, true},
                    GateCase{30, 1000, 1032, false}, GateCase{30, 1000, 1033, true},
                    // The first present: the last one counts as tick 0.
                    GateCase{60, 0, 15, false}, GateCase{60, 0, 16, true},
                    // Above 1000 frames per second every Sync presents.
                    GateCase{2000, 1000, 1000, true},
                    // No frame rate in the settings means no limit rather than no picture.
                    GateCase{0, 1000, 1000, true}, GateCase{-5, 1000, 1000, true}),
    [](const auto& info) {
      const GateCase& c = info.param;
      // Test names take only letters, digits and underscores, so a negative rate is spelled with
      // Minus.
      return "Rate" + std::string(c.framerate < 0 ? "Minus" : "") +
             std::to_string(std::llabs(c.framerate)) + "Last" + std::to_string(c.lastPresent) +
             "Tick" + std::to_string(c.tick);
    });

// A rate of 2000 lets every Sync present. The 299 Syncs at multiples of 33 ms and the one at 9999
// make 300 presents, averaged to 30.0.
TEST_F(RendererTest, FpsIsTheAverageSinceTheClockStarted) {
  auto v = start(smallScreen(2000));
  ASSERT_NE(v, nullptr);
  for (std::int64_t i = 1; i < 300; ++i) v->Sync(i * 33);
  v->Sync(9999);
  EXPECT_EQ(EngineProbe::numshows(*v), 300);
  EXPECT_DOUBLE_EQ(v->FPS(), 30.0);
}

TEST_F(RendererTest, PresentUploadsThePixelBufferAndCopiesItOpaque) {
  auto v = start(smallScreen(60));
  ASSERT_NE(v, nullptr);
  // Byte 3 of the buffer is always 0: a blending copy would make the picture vanish on GPUs.
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  ASSERT_EQ(SDL_GetTextureBlendMode(EngineProbe::screen(*v), &mode), 0);
  EXPECT_EQ(mode, SDL_BLENDMODE_NONE);

  fillBuffer(EngineProbe::pixels(*v), {30, 20, 10, 0});
  ASSERT_FALSE(EngineProbe::show(*v));
  EXPECT_EQ(EngineProbe::numshows(*v), 1);
  // The software renderer of the dummy driver keeps the presented picture for reading back.
  std::vector<std::uint8_t> shown(EngineProbe::pixels(*v).size());
  ASSERT_EQ(SDL_RenderReadPixels(EngineProbe::renderer(*v), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                 shown.data(), 64 * 4),
            0)
      << SDL_GetError();
  // The centre pixel of 64 x 36. ARGB8888 lies in memory as blue, green, red, alpha on a
  // little-endian machine, the same order as the buffer, so 30, 20, 10 must come back.
  const Bgra centre = bgraAt(shown, 64, 32, 18);
  EXPECT_EQ(centre[0], 30);
  EXPECT_EQ(centre[1], 20);
  EXPECT_EQ(centre[2], 10);
}

TEST(FrameGate, LostPresentStillUnlocksAndMovesOn) {
  // The gate opens, since 500 is past the 16 ms interval from tick 0. The present fails, yet the
  // lock is released and the tick recorded, so a lost frame does not hold up later Syncs.
  auto v = makeBufferContext(8, 8);  // no texture: every present fails
  EngineProbe::framerate(*v) = 60;
  v->LockDraw();
  v->Sync(500);
  EXPECT_EQ(EngineProbe::numshows(*v), 0);
  EXPECT_FALSE(EngineProbe::drawlock(*v));
  EXPECT_EQ(EngineProbe::lastsynctick(*v), 500);
}

TEST(FrameGate, AdvancesRegisteredImagesOnlyWhenItPresents) {
  auto v = makeBufferContext(8, 8);
  EngineProbe::framerate(*v) = 60;
  auto a = std::make_shared<Animage>();
  // Four frames, so advancing one step from frame 0 gives 1.
  EngineProbe::frames(*a).resize(4);
  a->Run(0.5, 0, -1);
  EngineProbe::animages(*v).push_back(a);
  EngineProbe::lastsynctick(*v) = 995;
  v->Sync(1000);  // too early: the image keeps its frame
  EXPECT_EQ(EngineProbe::curr(*a), 0);
  // 1011 is 16 ms after 995, so the gate opens and the image moves on one frame.
  v->Sync(1011);
  EXPECT_EQ(EngineProbe::curr(*a), 1);
  // Clean empties the list, so the later present no longer reaches the image.
  v->Clean();
  v->Sync(2500);
  EXPECT_EQ(EngineProbe::curr(*a), 1);
}

// Fade and crossfade of one colour byte, through the frame gate.
struct FadeCase {
  const char* name;
  bool fade;
  std::int64_t fadeLevel;
  bool crossfade;
  std::int64_t crossfadeLevel;
  std::uint8_t picture;
  std::uint8_t shot;
  std::uint8_t expected;
};

class FadeTest : public testing::TestWithParam<FadeCase> {};

// The picture's byte 3 is 77 and the shot's is 0; Sync must rewrite only the three colour bytes.
TEST_P(FadeTest, RewritesColourBytesAndKeepsByteThree) {
  const FadeCase c = GetParam();
  auto v = makeBufferContext(4, 2);
  fillBuffer(EngineProbe::pixels(*v), {c.picture, c.picture, c.picture, 77});
  fillBuffer(EngineProbe::screenshot(*v), {c.shot, c.shot, c.shot, 0});
  v->SetFade(c.fade, c.fadeLevel);
  v->SetCrossfade(c.crossfade, c.crossfadeLevel);
  v->Sync(1000);
  for (std::int64_t y = 0; y < 2; ++y) {
    for (std::int64_t x = 0; x < 4; ++x) {
      EXPECT_EQ(bgraAt(EngineProbe::pixels(*v), 4, x, y),
                (Bgra{c.expected, c.expected, c.expected, 77}));
    }
  }
}

// The cases fit value * level / 256 rounded down for fade, so 255 at 128 gives 127. Crossfade fits
// (shot * (256 - level) + picture * level) / 256, so 41 and 200 at 128 give 241 * 128 / 256 = 120.
// In the last case the fade comes first: (40 * 128 + 100 * 128) / 256 = 70.
INSTANTIATE_TEST_SUITE_P(
    Levels, FadeTest,
    testing::Values(FadeCase{"FadeFull", true, 256, false, 0, 255, 0, 255},
                    FadeCase{"FadeBlack", true, 0, false, 0, 255, 0, 0},
                    FadeCase{"FadeHalfDropsRemainder", true, 128, false, 0, 255, 0, 127},
                    FadeCase{"FadeOffIgnoresLevel", false, 0, false, 0, 200, 0, 200},
                    FadeCase{"CrossfadeShowsShot", false, 0, true, 0, 200, 40, 40},
                    FadeCase{"CrossfadeShowsPicture", false, 0, true, 256, 200, 40, 200},
                    FadeCase{"CrossfadeHalf", false, 0, true, 128, 200, 41, 120},
                    // Fade first (200 -> 100), then mixed with the undarkened shot.
                    FadeCase{"FadeThenCrossfade", true, 128, true, 128, 200, 40, 70}),
    [](const auto& info) { return std::string(info.param.name); });

// Each blurred byte is the sum of its 5 x 5 neighbourhood shifted right by 7. For white that is 25
// * 255 = 6375, and 6375 >> 7 = 49. The two-pixel border, whose neighbourhood would leave the
// buffer, stays 0.
TEST(Screenshot, BlurOfWhiteIs49InsideAndZeroOnTheBorder) {
  constexpr std::int64_t w = 9, h = 7;
  auto v = makeBufferContext(w, h);
  fillBuffer(EngineProbe::pixels(*v), {255, 255, 255, 0});
  v->Shotscreen();
  // Shotscreen copies the buffer whole into the screenshot before making the blur.
  EXPECT_EQ(EngineProbe::screenshot(*v), EngineProbe::pixels(*v));
  for (std::int64_t y = 0; y < h; ++y) {
    for (std::int64_t x = 0; x < w; ++x) {
      const bool inside = x >= 2 && x <= w - 3 && y >= 2 && y <= h - 3;
      const std::uint8_t c = inside ? 49 : 0;
      EXPECT_EQ(bgraAt(EngineProbe::screenshotBlur(*v), w, x, y), (Bgra{c, c, c, 0}))
          << x << "," << y;
    }
  }
}

TEST(Screenshot, BlurSumsTheFiveByFiveNeighbourhoodOfEachByte) {
  constexpr std::int64_t w = 23, h = 17;
  auto v = makeBufferContext(w, h);
  std::mt19937 random(7);
  for (auto& byte : EngineProbe::pixels(*v)) byte = static_cast<std::uint8_t>(random());
  v->Shotscreen();
  for (std::int64_t y = 2; y < h - 2; ++y) {
    for (std::int64_t x = 2; x < w - 2; ++x) {
      for (int k = 0; k < 3; ++k) {
        int sum = 0;
        for (int dy = -2; dy <= 2; ++dy) {
          for (int dx = -2; dx <= 2; ++dx)
            sum += test::pixelAt(EngineProbe::pixels(*v), w, x + dx, y + dy)[k];
        }
        // 25 bytes of at most 255 sum to at most 6375, so the shifted sum stays below 50 and fits
        // a byte.
        ASSERT_EQ(test::pixelAt(EngineProbe::screenshotBlur(*v), w, x, y)[k], sum >> 7)
            << x << "," << y;
      }
      ASSERT_EQ(test::pixelAt(EngineProbe::screenshotBlur(*v), w, x, y)[3], 0);
    }
  }
}

// The white blur made first gives DrawBlurScreenshot a visible effect. While locked, Clear and the
// blur copy must leave the 9s, but ForceClear zeroes them anyway.
TEST(DrawLock, ClearAndBlurCopyWaitWhileForceClearDoesNot) {
  auto v = makeBufferContext(6, 6);
  fillBuffer(EngineProbe::pixels(*v), {255, 255, 255, 0});
  v->Shotscreen();
  fillBuffer(EngineProbe::pixels(*v), {9, 9, 9, 0});
  const auto before = EngineProbe::pixels(*v);
  v->LockDraw();
  v->Clear();
  v->DrawBlurScreenshot();
  EXPECT_EQ(EngineProbe::pixels(*v), before);
  v->ForceClear();
  EXPECT_EQ(EngineProbe::pixels(*v), std::vector<std::uint8_t>(before.size(), 0));

  v->UnlockDraw();
  // Unlocked, the blur copy replaces the buffer whole, and Clear then zeroes every byte.
  v->DrawBlurScreenshot();
  EXPECT_EQ(EngineProbe::pixels(*v), EngineProbe::screenshotBlur(*v));
  v->Clear();
  EXPECT_EQ(EngineProbe::pixels(*v), std::vector<std::uint8_t>(before.size(), 0));
}

// Clean drops the registered images but leaves the fade and crossfade switches and levels as
// SetFade and SetCrossfade left them.
TEST(Clean, ForgetsImagesButKeepsEffectSwitches) {
  auto v = makeBufferContext(4, 4);
  EngineProbe::animages(*v).push_back(std::make_shared<Animage>());
  v->SetFade(true, 100);
  v->SetCrossfade(true, 50);
  v->Clean();
  EXPECT_TRUE(EngineProbe::animages(*v).empty());
  EXPECT_TRUE(EngineProbe::fade(*v));
  EXPECT_EQ(EngineProbe::fadeLevel(*v), 100);
  EXPECT_TRUE(EngineProbe::crossfade(*v));
  EXPECT_EQ(EngineProbe::crossfadeLevel(*v), 50);
}

}  // namespace
}  // namespace talvinor::video

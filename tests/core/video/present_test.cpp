#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/video/video.hpp"
#include "core/video/video_local.hpp"
#include "support/engine_probe.hpp"
#include "video_fixture.hpp"

namespace talvinor::video {

using test::EngineProbe;
namespace {

using test::Bgra;
using test::bgraAt;

constexpr int kW = 64;
constexpr int kH = 36;

config::Config screenOf64x36() {
  config::Config cfg;
  cfg.AppWindowName = "present test";
  cfg.XRes = kW;
  cfg.YRes = kH;
  cfg.PanFOV = 90;
  cfg.Framerate = 60;
  cfg.NumCPU = 5;  // 36 rows do not split evenly over five workers
  return cfg;
}

// The whole of what the window shows after the last present, as blue, green, red and a fourth
// byte. Reading stays within the picture's place while the logical size is set, so it is unset
// for the reading and set again.
std::vector<std::uint8_t> readOutput(Context& v, int w, int h) {
  SDL_Renderer* r = EngineProbe::renderer(v);
  std::vector<std::uint8_t> shown(static_cast<size_t>(w * h * 4));
  EXPECT_EQ(SDL_RenderSetLogicalSize(r, 0, 0), 0) << SDL_GetError();
  EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(), w * 4), 0)
      << SDL_GetError();
  EXPECT_EQ(SDL_RenderSetLogicalSize(r, kW, kH), 0) << SDL_GetError();
  return shown;
}

bool sameColour(Bgra a, Bgra b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

// Queues a clear in a colour no picture here has, as if an earlier frame had left it in the
// output; the present that follows must cover it or clear it.
void soilOutput(Context& v) {
  SDL_Renderer* r = EngineProbe::renderer(v);
  SDL_SetRenderDrawColor(r, 255, 0, 255, 255);
  SDL_RenderClear(r);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
}

class PresentTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sdl_.Ok()) << SDL_GetError();
    auto made = Init(screenOf64x36());
    ASSERT_TRUE(made.has_value()) << made.error().Message();
    v_ = std::move(*made);
  }

  test::SdlVideo sdl_;
  std::unique_ptr<Context> v_;
};

// A window of the frame's size shows the buffer exactly, every row of it, although the texture
// still held another picture and the output a colour of its own.
TEST_F(PresentTest, WindowOfTheFrameSizeShowsTheBufferExactly) {
  std::mt19937 random(11);
  auto& pixels = EngineProbe::pixels(*v_);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = i % 4 == 3 ? 0 : random();
  ASSERT_FALSE(EngineProbe::show(*v_));
  // Every colour byte changes, so a row left out of the second upload shows the first picture.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] ^= i % 4 == 3 ? 0 : 0x5A;
  soilOutput(*v_);
  ASSERT_FALSE(EngineProbe::show(*v_));
  EXPECT_EQ(EngineProbe::numshows(*v_), 2);

  auto shown = readOutput(*v_, kW, kH);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      ASSERT_TRUE(sameColour(bgraAt(shown, kW, x, y), bgraAt(pixels, kW, x, y))) << x << "," << y;
    }
  }
}

// In a window of another shape the picture is scaled to fit whole and centred; the rest of the
// output is black, whatever it held before.
struct BarsCase {
  const char* name;
  int windowW, windowH;
  SDL_Rect picture;  // where the picture lands in the window
};

class LetterboxTest : public PresentTest, public testing::WithParamInterface<BarsCase> {};

TEST_P(LetterboxTest, BarsAreBlackAndThePictureFillsItsPlace) {
  const BarsCase c = GetParam();
  SDL_SetWindowSize(EngineProbe::window(*v_), c.windowW, c.windowH);
  // Four quarters of their own colours show where the picture's corners went.
  const Bgra quarters[2][2] = {{{200, 40, 10, 0}, {10, 200, 40, 0}},
                               {{40, 10, 200, 0}, {120, 120, 120, 0}}};
  auto quarterOf = [&](int x, int y, int w, int h) { return quarters[y * 2 / h][x * 2 / w]; };
  auto& pixels = EngineProbe::pixels(*v_);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const Bgra q = quarterOf(x, y, kW, kH);
      std::copy(q.begin(), q.end(), test::pixelAt(pixels, kW, x, y));
    }
  }
  soilOutput(*v_);
  ASSERT_FALSE(EngineProbe::show(*v_));

  auto shown = readOutput(*v_, c.windowW, c.windowH);
  const SDL_Rect& p = c.picture;
  for (int y = 0; y < c.windowH; ++y) {
    for (int x = 0; x < c.windowW; ++x) {
      const SDL_Point at{x, y};
      const Bgra got = bgraAt(shown, c.windowW, x, y);
      if (!SDL_PointInRect(&at, &p)) {
        ASSERT_TRUE(sameColour(got, {0, 0, 0, 0})) << "bar at " << x << "," << y;
      } else {
        // Smoothing mixes the quarters' colours only within one scaled pixel of their seams.
        const int qx = x - p.x, qy = y - p.y;
        const int margin = p.w / kW + 1;
        if (std::abs(qx - p.w / 2) > margin && std::abs(qy - p.h / 2) > margin) {
          ASSERT_TRUE(sameColour(got, quarterOf(qx, qy, p.w, p.h))) << x << "," << y;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxTest,
    testing::Values(BarsCase{"BarsAboveAndBelow", 1024, 768, {0, 96, 1024, 576}},
                    BarsCase{"BarsLeftAndRight", 256, 72, {64, 0, 128, 72}},
                    BarsCase{"BarsOfTheFrameWidth", 64, 72, {0, 18, 64, 36}},
                    // Twice the size in both directions: scaled, but no bars.
                    BarsCase{"SameShapeLarger", 128, 72, {0, 0, 128, 72}}),
    [](const auto& info) { return std::string(info.param.name); });

// The texture reads the buffer's bytes as blue, green, red, the fourth ignored or unblended.
TEST(ScreenFormat, TakesRgb888WhereTheRendererHasItElseArgb8888) {
  struct Case {
    std::vector<Uint32> offered;
    Uint32 expected;
  };
  const Case cases[] = {
      {{SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB888},
       SDL_PIXELFORMAT_RGB888},
      {{SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_BGR888}, SDL_PIXELFORMAT_ARGB8888},
      {{}, SDL_PIXELFORMAT_ARGB8888},
  };
  for (const Case& c : cases) {
    SDL_RendererInfo info{};
    info.num_texture_formats = static_cast<Uint32>(c.offered.size());
    std::copy(c.offered.begin(), c.offered.end(), info.texture_formats);
    EXPECT_EQ(screenFormat(info), c.expected) << c.offered.size() << " formats offered";
  }
}

}  // namespace
}  // namespace talvinor::video

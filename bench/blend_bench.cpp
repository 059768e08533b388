// Blending throughput of the drawing operations that run every frame, in pixels per second.
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "core/video/animage.hpp"
#include "core/video/rectline.hpp"
#include "core/video/video.hpp"
#include "core/video/video_local.hpp"
#include "support/engine_probe.hpp"

namespace talvinor::video {

using test::EngineProbe;
namespace {

constexpr std::int64_t kScreenW = 1280;
constexpr std::int64_t kScreenH = 720;
constexpr std::int64_t kSide = 256;

// A frame whose alpha and colours vary, like an anti-aliased picture with soft edges.
Frame gradientFrame(std::uint8_t shift) {
  Frame f = Frame::OfSize(kSide, kSide);
  for (std::int64_t y = 0; y < kSide; ++y) {
    for (std::int64_t x = 0; x < kSide; ++x) {
      std::uint8_t* p = f.pixels.data() + (y * kSide + x) * 4;
      p[0] = static_cast<std::uint8_t>(x + shift);
      p[1] = static_cast<std::uint8_t>(y);
      p[2] = static_cast<std::uint8_t>(x ^ y);
      p[3] = static_cast<std::uint8_t>((x + y) / 2 + shift);
    }
  }
  return f;
}

// Pixels are the items: the run reports them per second (items_per_second).
void reportPixels(benchmark::State& state, std::int64_t pixelsPerCall) {
  state.SetItemsProcessed(pixelsPerCall * static_cast<std::int64_t>(state.iterations()));
}

// The plain baseline: copying the same rows without blending.
void BM_blend_rowCopyBaseline(benchmark::State& state) {
  const Frame f = gradientFrame(0);
  std::vector<std::uint8_t> screen(kScreenW * kScreenH * 4, 40);
  for (auto _ : state) {
    for (std::int64_t y = 0; y < kSide; ++y) {
      std::memcpy(screen.data() + ((100 + y) * kScreenW + 100) * 4, f.pixels.data() + y * kSide * 4,
                  kSide * 4);
    }
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
  }
  reportPixels(state, kSide * kSide);
}
BENCHMARK(BM_blend_rowCopyBaseline);

void BM_blend_putFrame(benchmark::State& state) {
  const Frame f = gradientFrame(0);
  std::vector<std::uint8_t> screen(kScreenW * kScreenH * 4, 40);
  for (auto _ : state) {
    putFrame(f, screen, kScreenW, kScreenH, 100, 100, false);
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
  }
  reportPixels(state, kSide * kSide);
}
BENCHMARK(BM_blend_putFrame);

void BM_blend_putFrameMix(benchmark::State& state) {
  const Frame f1 = gradientFrame(0);
  const Frame f2 = gradientFrame(77);
  std::vector<std::uint8_t> screen(kScreenW * kScreenH * 4, 40);
  for (auto _ : state) {
    putFrameMix(f1, f2, 100, screen, kScreenW, kScreenH, 100, 100, false);
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
  }
  reportPixels(state, kSide * kSide);
}
BENCHMARK(BM_blend_putFrameMix);

// The inventory's dimming of the whole screen: one colour at alpha 192 over every pixel.
void BM_blend_putFillRect(benchmark::State& state) {
  std::vector<std::uint8_t> screen(kScreenW * kScreenH * 4, 40);
  for (auto _ : state) {
    putFillRect(screen, kScreenW, kScreenH, 0, 0, kScreenW, kScreenH, 0, 0, 0, 192);
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
  }
  reportPixels(state, kScreenW * kScreenH);
}
BENCHMARK(BM_blend_putFillRect);

// A paragraph as the book and the descriptions show it: rendered once, drawn every frame.
void BM_blend_DrawStrImage(benchmark::State& state) {
  if (TTF_Init() != 0) {
    state.SkipWithError(TTF_GetError());
    return;
  }
  Context v;
  EngineProbe::width(v) = kScreenW;
  EngineProbe::height(v) = kScreenH;
  EngineProbe::pixels(v).assign(kScreenW * kScreenH * 4, 40);
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 20);
  if (!font) {
    state.SkipWithError(TTF_GetError());
    TTF_Quit();
    return;
  }
  EngineProbe::fonts(v).push_back(font);
  std::string paragraph;
  for (int i = 0; i < 12; ++i) {
    paragraph += "The stairs wind up into the tower, each step worn hollow by feet long gone. ";
  }
  const StrImage text = v.MakeStrImage(0, paragraph, true, 600, 240, 230, 200);
  for (auto _ : state) {
    v.DrawStrImage(text.image, -300, -200, 160);
    benchmark::DoNotOptimize(EngineProbe::pixels(v).data());
    benchmark::ClobberMemory();
  }
  state.counters["width"] = static_cast<double>(text.w);
  state.counters["height"] = static_cast<double>(text.h);
  reportPixels(state, text.w * text.h);
  EngineProbe::closeFonts(v);
  TTF_Quit();
}
BENCHMARK(BM_blend_DrawStrImage);

}  // namespace
}  // namespace talvinor::video

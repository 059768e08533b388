// The panorama renderer against plain loops of its formulas and against the bare pass over a
// table, at 1920 x 1080 with a 90 degree field of view. Every timed picture and table is first
// checked byte for byte against the plain version; a difference fails the benchmark.

#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

#include "alloc_count.hpp"
#include "core/video/pan.hpp"
#include "core/video/raytables.hpp"
#include "core/video/video.hpp"
#include "support/engine_probe.hpp"

namespace talvinor::bench {

using test::EngineProbe;
namespace {

using video::Context;
using video::RenderWorkers;

constexpr std::int64_t kWidth = 1920;
constexpr std::int64_t kHeight = 1080;
constexpr double kFov = 90;

struct View {
  double yaw, pitch;
};
// The views the drawing is checked at against the plain loop.
const std::vector<View> kViews = {{0, 0},     {31.5, 12},  {77, -25},   {-140, 40},
                                  {179, -60}, {-95.2, 75}, {212, -5.5}, {4, -88}};

// A player looking around: every timed frame turns the view and tilts it onto another pitch's
// table, stepping through all 181 of them (37 and 181 share no factor), so that the tables
// stream from memory as they do while the view turns, and no frame finds its table in a cache.
View turningView(size_t frame) {
  return {static_cast<double>(frame % 360) * 7.3,
          static_cast<double>(frame * 37 % video::RayTables::kCount) - 90};
}

using Tables = std::vector<std::vector<std::uint16_t>>;

// The table formulas exactly as written, one entry after another on one thread.
Tables plainTables(std::int64_t width, std::int64_t height, double fov) {
  const std::int64_t half = width / 2;
  const double k = 2.0 * std::tan(fov * 0.017453292519943295 * 0.5) / static_cast<double>(width);
  std::vector<video::RayF> base;
  for (std::int64_t r = 0; r < height; ++r) {
    for (std::int64_t c = 0; c < half; ++c) {
      const double x = 1, y = static_cast<double>(half - c) * k;
      const double z = -(static_cast<double>(r) - 0.5 * static_cast<double>(height)) * k;
      const double len = std::sqrt(x * x + y * y + z * z);
      base.push_back({x / len, y / len, z / len});
    }
  }
  Tables rays(181);
  for (std::int64_t i = 0; i < 181; ++i) {
    const double a = (static_cast<double>(i) / 180.0 + (-0.5)) * std::numbers::pi;
    const double c = std::cos(a), s = std::sin(a);
    auto& t = rays[static_cast<size_t>(i)];
    t.resize(base.size() * 2);
    for (size_t n = 0; n < base.size(); ++n) {
      const video::RayF& b = base[n];
      const double lon = std::atan2(b.y, b.x * c - b.z * s);
      const double lat = std::asin(b.x * s + b.z * c);
      t[2 * n] = static_cast<std::uint16_t>(
          static_cast<std::int64_t>(std::floor(65536.0 * ((0.5 * lon) / std::numbers::pi))) &
          0xFFFF);
      t[2 * n + 1] = static_cast<std::uint16_t>(
          (32767 -
           static_cast<std::int64_t>(std::floor(32768.0 * (lat / std::numbers::pi + 0.5)))) &
          0x7FFF);
    }
  }
  return rays;
}

// The drawing formulas exactly as written: each pixel walks the row with the step and sign
// tables and filters each colour byte on its own.
void plainDraw(const Context& ctx, std::vector<std::uint8_t>& pixels, double yaw, double pitch) {
  const auto table =
      (*EngineProbe::rays(ctx))[static_cast<std::int64_t>(std::floor(((90 + pitch) * 180) / 180))];
  const auto y0 = static_cast<std::int64_t>(std::floor(65536 * (yaw / 360)));
  const std::uint8_t* pan = EngineProbe::panorama(ctx).data();
  for (std::int64_t y = 0; y < EngineProbe::height(ctx); ++y) {
    std::int64_t pos = EngineProbe::width(ctx) / 2 * y * 2;
    for (std::int64_t x = 0; x < EngineProbe::width(ctx); ++x) {
      const std::int64_t U = table[static_cast<size_t>(pos)];
      const std::int64_t V = table[static_cast<size_t>(pos + 1)];
      const std::int64_t u =
          (32768 - U * EngineProbe::raysrowsign(ctx)[static_cast<size_t>(x)] - y0) & 0xFFFF;
      const std::int64_t v = V & 0x7FFF;
      const std::int64_t tu = u >> 4, fu = u & 15, tv = v >> 4, fv = v & 15;
      const std::int64_t tu1 = (tu + 1) & 4095, tv1 = (tv + 1) & 2047;
      for (std::int64_t b = 0; b < 3; ++b) {
        const std::int64_t top =
            pan[(tv * 4096 + tu) * 4 + b] * (16 - fu) + pan[(tv * 4096 + tu1) * 4 + b] * fu;
        const std::int64_t bottom =
            pan[(tv1 * 4096 + tu) * 4 + b] * (16 - fu) + pan[(tv1 * 4096 + tu1) * 4 + b] * fu;
        pixels[static_cast<size_t>((y * EngineProbe::width(ctx) + x) * 4 + b)] =
            static_cast<std::uint8_t>((top * (16 - fv) + bottom * fv) >> 8);
      }
      pos += EngineProbe::raysrowstep(ctx)[static_cast<size_t>(x)];
    }
  }
}

// As many workers as the game starts: one per processor this process may run on.
std::int64_t allWorkers() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
  return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::thread::hardware_concurrency()));
}

// One renderer with its tables and a noise panorama, shared by the drawing benchmarks; its
// worker pool is swapped with a spare to compare one worker with all of them on the same data.
struct Scene {
  Context ctx;
  std::unique_ptr<RenderWorkers> spare = std::make_unique<RenderWorkers>(1);
  bool identical = true;

  Scene() {
    EngineProbe::width(ctx) = kWidth;
    EngineProbe::height(ctx) = kHeight;
    EngineProbe::panFOV(ctx) = kFov;
    EngineProbe::numcpu(ctx) = allWorkers();
    EngineProbe::workers(ctx) = std::make_unique<RenderWorkers>(EngineProbe::numcpu(ctx));
    identical = !EngineProbe::precalcRays(ctx);
    EngineProbe::rays(ctx)->BuildAll(*EngineProbe::workers(ctx));
    EngineProbe::panorama(ctx) = video::initPanorama();
    std::mt19937 rng(2024);
    for (auto& b : EngineProbe::panorama(ctx)) b = static_cast<std::uint8_t>(rng());
    EngineProbe::pixels(ctx).assign(static_cast<size_t>(kWidth * kHeight * 4), 0);
    identical = identical && drawsMatchPlainLoop(1) && drawsMatchPlainLoop(allWorkers());
  }

  void use(std::int64_t workers) {
    if (EngineProbe::workers(ctx)->Count() != workers) std::swap(EngineProbe::workers(ctx), spare);
    EngineProbe::numcpu(ctx) = EngineProbe::workers(ctx)->Count();
  }

  bool drawsMatchPlainLoop(std::int64_t workers) {
    use(workers);
    std::vector<std::uint8_t> expected(EngineProbe::pixels(ctx).size(), 0);
    for (const View& v : kViews) {
      plainDraw(ctx, expected, v.yaw, v.pitch);
      ctx.DrawPan(v.yaw, v.pitch);
      if (EngineProbe::pixels(ctx) != expected) return false;
    }
    return true;
  }
};

Scene& scene() {
  static Scene s;
  return s;
}

void drawFrames(benchmark::State& state, Scene& s) {
  const std::uint64_t allocsBefore = allocationCount();
  size_t frame = 0;
  for (auto _ : state) {
    const View v = turningView(frame++);
    s.ctx.DrawPan(v.yaw, v.pitch);
    benchmark::DoNotOptimize(EngineProbe::pixels(s.ctx).data());
    benchmark::ClobberMemory();
  }
  const auto allocs = allocationCount() - allocsBefore;
  state.counters["allocs"] = static_cast<double>(allocs);
  state.counters["workers"] = static_cast<double>(EngineProbe::workers(s.ctx)->Count());
  if (allocs != 0) state.SkipWithError("DrawPan allocated memory while drawing");
}

void BM_drawpan_plain(benchmark::State& state) {
  Scene& s = scene();
  std::vector<std::uint8_t> pixels(EngineProbe::pixels(s.ctx).size(), 0);
  size_t frame = 0;
  for (auto _ : state) {
    const View v = turningView(frame++);
    plainDraw(s.ctx, pixels, v.yaw, v.pitch);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
}

void BM_drawpan_single(benchmark::State& state) {
  Scene& s = scene();
  if (!s.identical) return state.SkipWithError("DrawPan differs from the plain loop");
  s.use(1);
  drawFrames(state, s);
}

void BM_drawpan_workers(benchmark::State& state) {
  Scene& s = scene();
  if (!s.identical) return state.SkipWithError("DrawPan differs from the plain loop");
  s.use(allWorkers());
  drawFrames(state, s);
}

// The memory-bound minimum of any renderer driven by these tables: all workers stream one table
// and write the frame, with the same row split, mirroring and row walk as DrawPan, but no
// panorama read and no filter (each pixel is its entry's two values). The views turn as in the
// DrawPan benchmarks, so each frame reads another table from memory.
void BM_drawpan_floor(benchmark::State& state) {
  Scene& s = scene();
  s.use(allWorkers());
  Context& ctx = s.ctx;
  const std::int64_t half = EngineProbe::width(ctx) / 2, n = EngineProbe::workers(ctx)->Count();
  size_t frame = 0;
  for (auto _ : state) {
    const View v = turningView(frame++);
    const auto table = (*EngineProbe::rays(
        ctx))[static_cast<std::int64_t>(std::floor(((90 + v.pitch) * 180) / 180))];
    auto job = [&](std::int64_t i) {
      for (std::int64_t y = i * EngineProbe::height(ctx) / n;
           y < (i + 1) * EngineProbe::height(ctx) / n; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(EngineProbe::pixels(ctx).data()) +
                    y * EngineProbe::width(ctx);
        const std::uint16_t* entries = table.data() + half * y * 2;
        for (std::int64_t x = 0; x < half; ++x) {
          std::uint32_t entry;
          std::memcpy(&entry, entries + x * 2, 4);
          row[x] = entry;
          row[EngineProbe::width(ctx) - 1 - x] = entry;
        }
      }
    };
    EngineProbe::workers(ctx)->Run(job);
    benchmark::DoNotOptimize(EngineProbe::pixels(ctx).data());
    benchmark::ClobberMemory();
  }
  state.counters["workers"] = static_cast<double>(n);
}

// The plain tables are kept from the plain run so that the workers' tables can be compared.
Tables& plainResult() {
  static Tables t;
  return t;
}

void BM_precalc_plain(benchmark::State& state) {
  for (auto _ : state) plainResult() = plainTables(kWidth, kHeight, kFov);
}

void BM_precalc_workers(benchmark::State& state) {
  Context ctx;
  EngineProbe::width(ctx) = kWidth;
  EngineProbe::height(ctx) = kHeight;
  EngineProbe::panFOV(ctx) = kFov;
  EngineProbe::numcpu(ctx) = allWorkers();
  EngineProbe::workers(ctx) = std::make_unique<RenderWorkers>(EngineProbe::numcpu(ctx));
  for (auto _ : state) {
    if (EngineProbe::precalcRays(ctx)) return state.SkipWithError("no memory for the tables");
    EngineProbe::rays(ctx)->BuildAll(*EngineProbe::workers(ctx));
  }
  state.counters["bytes"] = static_cast<double>(EngineProbe::rays(ctx)->Bytes());
  state.counters["workers"] = static_cast<double>(EngineProbe::numcpu(ctx));
  if (plainResult().empty()) plainResult() = plainTables(kWidth, kHeight, kFov);
  for (std::int64_t i = 0; i < EngineProbe::rays(ctx)->size(); ++i) {
    if (!std::ranges::equal((*EngineProbe::rays(ctx))[i], plainResult()[static_cast<size_t>(i)]))
      state.SkipWithError("precalcRays differs from the plain formulas");
  }
  Tables().swap(plainResult());
}

// The table builds take seconds each, so they run once; frames repeat to show the spread.
BENCHMARK(BM_precalc_plain)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_precalc_workers)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_drawpan_plain)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_drawpan_single)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_drawpan_workers)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_drawpan_floor)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvinor::bench

#include "core/video/pan.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <span>
#include <thread>
#include <vector>

#include "core/video/raytables.hpp"
#include "core/video/video.hpp"
#include "support/engine_probe.hpp"

namespace talvinor::video {

using test::EngineProbe;
namespace {

constexpr std::int64_t kTables = 181;

// A renderer with its buffers and its tables reserved, none of them built yet.
std::unique_ptr<Context> makeReservedContext(std::int64_t width, std::int64_t height, double fov,
                                             std::int64_t numcpu) {
  auto ctx = std::make_unique<Context>();
  EngineProbe::width(*ctx) = width;
  EngineProbe::height(*ctx) = height;
  EngineProbe::numcpu(*ctx) = numcpu;
  EngineProbe::panFOV(*ctx) = fov;
  EngineProbe::workers(*ctx) = std::make_unique<RenderWorkers>(numcpu);
  EngineProbe::panorama(*ctx) = initPanorama();
  EngineProbe::pixels(*ctx).assign(static_cast<size_t>(width * height * 4), 0);
  EXPECT_FALSE(EngineProbe::precalcRays(*ctx));
  return ctx;
}

std::unique_ptr<Context> makeContext(std::int64_t width, std::int64_t height, double fov,
                                     std::int64_t numcpu) {
  auto ctx = makeReservedContext(width, height, fov, numcpu);
  EngineProbe::rays(*ctx)->BuildAll(*EngineProbe::workers(*ctx));
  return ctx;
}

using Tables = std::vector<std::vector<std::uint16_t>>;

// The tables [first, end) built one after another on this thread, the rest left empty.
Tables plainTables(std::int64_t width, std::int64_t height, double fov, std::int64_t first,
                   std::int64_t end) {
  const std::vector<RayF> base = makeBaseRays(width, height, fov);
  Tables rays(kTables);
  for (std::int64_t i = first; i < end; ++i) {
    auto& t = rays[static_cast<size_t>(i)];
    t.resize(base.size() * 2);
    precalcRaysRoutine(t, i, base, 0, static_cast<std::int64_t>(base.size()));
  }
  return rays;
}

Tables copyTables(const RayTables& rays) {
  Tables copy;
  for (std::int64_t i = 0; i < rays.size(); ++i) copy.emplace_back(rays[i].begin(), rays[i].end());
  return copy;
}

std::uint8_t* texel(std::span<std::uint8_t> pan, std::int64_t col, std::int64_t row) {
  return pan.data() + (row * kPanWidth + col) * 4;
}

void fillNoise(std::span<std::uint8_t> pan, std::uint32_t seed) {
  std::mt19937 rng(seed);
  for (auto& b : pan) b = static_cast<std::uint8_t>(rng());
}

// The colour bytes of the screen pixel (col, row).
std::array<int, 3> pixelAt(const Context& ctx, std::int64_t col, std::int64_t row) {
  const std::uint8_t* p =
      EngineProbe::pixels(ctx).data() + (row * EngineProbe::width(ctx) + col) * 4;
  return {p[0], p[1], p[2]};
}

// Straight from the definition of the filter: every column walks the row with the row step and
// row sign tables, so the fast renderer can be checked against it on arbitrary entries.
void referenceDraw(std::vector<std::uint8_t>& pixels, std::int64_t width,
                   std::span<const std::uint8_t> pan, const std::vector<std::uint16_t>& table,
                   const std::vector<std::int64_t>& step, const std::vector<std::int64_t>& sign,
                   std::int64_t y0, std::int64_t rows) {
  for (std::int64_t y = 0; y < rows; ++y) {
    std::int64_t pos = width / 2 * y * 2;
    for (std::int64_t x = 0; x < width; ++x) {
      const std::int64_t u = (32768 - table[pos] * sign[x] - y0) & 0xFFFF;
      const std::int64_t v = table[pos + 1] & 0x7FFF;
      const std::int64_t tu = u >> 4, fu = u & 15, tv = v >> 4, fv = v & 15;
      const std::int64_t tu1 = (tu + 1) & 4095, tv1 = (tv + 1) & 2047;
      for (int b = 0; b < 3; ++b) {
        auto P = [&](std::int64_t c, std::int64_t r) { return pan[(r * 4096 + c) * 4 + b]; };
        const std::int64_t top = P(tu, tv) * (16 - fu) + P(tu1, tv) * fu;
        const std::int64_t bottom = P(tu, tv1) * (16 - fu) + P(tu1, tv1) * fu;
        pixels[(y * width + x) * 4 + b] =
            static_cast<std::uint8_t>((top * (16 - fv) + bottom * fv) >> 8);
      }
      pos += step[x];
    }
  }
}

struct TableEntryCase {
  std::int64_t table, row, col, U, V;
};

TEST(PanTables, WorkedEntriesAt1280x720Fov90) {
  for (const TableEntryCase& tc : std::vector<TableEntryCase>{{90, 360, 639, 16, 16383},
                                                              {90, 0, 639, 16, 11039},
                                                              {135, 360, 639, 23, 8192},
                                                              {180, 0, 0, 21728, 8906},
                                                              {0, 719, 0, 21716, 23864}}) {
    const Tables rays = plainTables(1280, 720, 90, tc.table, tc.table + 1);
    const auto& t = rays[static_cast<size_t>(tc.table)];
    ASSERT_EQ(t.size(), 640u * 720u * 2u);
    const size_t n = static_cast<size_t>(tc.row * 640 + tc.col);
    EXPECT_EQ(t[2 * n], tc.U) << "table " << tc.table << " r " << tc.row << " c " << tc.col;
    EXPECT_EQ(t[2 * n + 1], tc.V) << "table " << tc.table << " r " << tc.row << " c " << tc.col;
  }
}

TEST(PanTables, EveryWorkerCountBuildsTheSameTables) {
  const std::int64_t w = 6, h = 4;
  const Tables expected = plainTables(w, h, 75, 0, kTables);
  // 200 workers: more than there are tables, so some build nothing.
  for (std::int64_t workers : {1, 3, 8, 200}) {
    auto ctx = makeContext(w, h, 75, workers);
    EXPECT_EQ(copyTables(*EngineProbe::rays(*ctx)), expected) << workers << " workers";
    EXPECT_EQ(EngineProbe::raysrowstep(*ctx), (std::vector<std::int64_t>{2, 2, 0, -2, -2, -2}));
    EXPECT_EQ(EngineProbe::raysrowsign(*ctx), (std::vector<std::int64_t>{1, 1, 1, -1, -1, -1}));
  }
}

// A renderer whose tables are reserved but not built: the background and DrawPan build them.
std::unique_ptr<Context> makeUnbuiltContext(std::int64_t width, std::int64_t height, double fov,
                                            std::int64_t workers, std::int64_t builders) {
  auto ctx = makeReservedContext(width, height, fov, workers);
  EngineProbe::rays(*ctx)->StartBackground(builders);
  return ctx;
}

std::int64_t builtTables(const RayTables& rays) {
  std::int64_t n = 0;
  for (std::int64_t i = 0; i < rays.size(); ++i) n += rays.IsBuilt(i) ? 1 : 0;
  return n;
}

// Every pitch is drawn while background builders and the render workers share the tables, and
// each picture must be the one drawn from the tables built one after another. The height leaves
// a last band of rows shorter than the others.
TEST(PanTables, BackgroundAndOnDemandTablesDrawThePlainPicturesForEveryPitch) {
  const std::int64_t w = 38, h = 37;
  const Tables plain = plainTables(w, h, 80, 0, kTables);
  struct Case {
    std::int64_t workers, builders;
  };
  for (const Case& c : std::vector<Case>{{1, 0}, {3, 0}, {2, 2}, {1, 8}}) {
    auto ctx = makeUnbuiltContext(w, h, 80, c.workers, c.builders);
    fillNoise(EngineProbe::panorama(*ctx), 13);
    std::vector<std::uint8_t> expected(EngineProbe::pixels(*ctx).size(), 0);
    const double yaw = 17.5;
    const auto y0 = static_cast<std::int64_t>(std::floor(65536.0 * (yaw / 360.0)));
    for (std::int64_t i = 0; i < kTables; ++i) {
      // A pitch between two whole degrees uses the table of the lower one.
      const double pitch = static_cast<double>(i - 90) + (i % 3) * 0.25;
      ctx->DrawPan(yaw, pitch);
      referenceDraw(expected, w, EngineProbe::panorama(*ctx), plain[static_cast<size_t>(i)],
                    EngineProbe::raysrowstep(*ctx), EngineProbe::raysrowsign(*ctx), y0, h);
      ASSERT_EQ(EngineProbe::pixels(*ctx), expected)
          << "pitch " << pitch << ", " << c.workers << " workers, " << c.builders << " builders";
    }
    EXPECT_EQ(copyTables(*EngineProbe::rays(*ctx)), plain);
  }
}

TEST(PanTables, DrawPanBuildsTheTableItNeedsAndNoOther) {
  auto ctx = makeUnbuiltContext(64, 40, 90, 3, 0);
  EXPECT_EQ(EngineProbe::rays(*ctx)->Bytes(), 181 * 64 * 40 * 2);
  EXPECT_EQ(builtTables(*EngineProbe::rays(*ctx)), 0);
  ctx->DrawPan(0, 40.5);
  EXPECT_TRUE(EngineProbe::rays(*ctx)->IsBuilt(130));
  EXPECT_EQ(builtTables(*EngineProbe::rays(*ctx)), 1);
  ctx->DrawPan(0, -90);
  EXPECT_TRUE(EngineProbe::rays(*ctx)->IsBuilt(0));
  EXPECT_EQ(builtTables(*EngineProbe::rays(*ctx)), 2);
}

// One builder works outwards from the table drawn last. As soon as it has finished a table, the
// next one down is drawn: the builder has most likely just claimed a band of it, which DrawPan
// must wait for rather than draw over half a table.
TEST(PanTables, DrawPanWaitsForTheBandsABuilderHolds) {
  // A band of 16 rows of this width takes a few milliseconds.
  const std::int64_t w = 8192, h = 32;
  auto ctx = makeUnbuiltContext(w, h, 90, 2, 1);
  fillNoise(EngineProbe::panorama(*ctx), 17);
  std::vector<std::uint8_t> expected(EngineProbe::pixels(*ctx).size(), 0);
  for (std::int64_t t = 90; t > 50; --t) {
    while (!EngineProbe::rays(*ctx)->IsBuilt(t)) std::this_thread::yield();
    ctx->DrawPan(0, static_cast<double>(t - 1 - 90));
    const Tables plain = plainTables(w, h, 90, t - 1, t);
    referenceDraw(expected, w, EngineProbe::panorama(*ctx), plain[static_cast<size_t>(t - 1)],
                  EngineProbe::raysrowstep(*ctx), EngineProbe::raysrowsign(*ctx), 0, h);
    ASSERT_EQ(EngineProbe::pixels(*ctx), expected) << "table " << t - 1;
  }
}

// Without any drawing the background builds every table by itself and then ends.
TEST(PanTables, BackgroundBuildsEveryTableOnItsOwn) {
  auto ctx = makeUnbuiltContext(30, 20, 70, 1, 2);
  while (builtTables(*EngineProbe::rays(*ctx)) < kTables) std::this_thread::yield();
  EngineProbe::rays(*ctx)->Stop();
  EXPECT_EQ(copyTables(*EngineProbe::rays(*ctx)), plainTables(30, 20, 70, 0, kTables));
}

TEST(PanTables, BackgroundStartsAtThePitchInViewAndWorksOutwards) {
  struct Case {
    std::int64_t focus;
    std::vector<std::int64_t> done;  // tables that are not open any more
    std::int64_t next;
  };
  for (const Case& c : std::vector<Case>{{90, {}, 90},
                                         {90, {90}, 89},
                                         {90, {89, 90}, 91},
                                         {90, {88, 89, 90, 91}, 92},
                                         {0, {0}, 1},
                                         {180, {180, 179}, 178},
                                         {3, {0, 1, 2, 3, 4, 5, 6}, 7},
                                         {130, {}, 130}}) {
    std::vector<bool> open(kTables, true);
    for (std::int64_t i : c.done) open[static_cast<size_t>(i)] = false;
    EXPECT_EQ(NearestOpenTable(c.focus, kTables, [&](std::int64_t i) { return bool(open[i]); }),
              c.next)
        << "focus " << c.focus;
  }
  EXPECT_EQ(NearestOpenTable(90, kTables, [](std::int64_t) { return false; }), -1);
}

// A screen whose tables cannot be held is refused with the renderer's error, not an abort. The
// second size fits the arithmetic but not any address space; AddressSanitizer's allocator would
// report it instead of failing it, so it is left out there.
TEST(PanTables, TablesTooLargeForMemoryAreAnError) {
  struct Case {
    std::int64_t width, height;
  };
  std::vector<Case> cases{{std::int64_t{1} << 40, std::int64_t{1} << 40}};
#if !defined(__SANITIZE_ADDRESS__)
  cases.push_back({std::int64_t{1} << 20, std::int64_t{1} << 20});
#endif
  for (const Case& c : cases) {
    auto reserved = RayTables::Reserve(c.width, c.height, 90);
    ASSERT_FALSE(reserved) << c.width << " x " << c.height;
    EXPECT_EQ(reserved.error().Message(), "Not enough memory for the panorama's ray tables!");
  }
}

// One marked texel at a time shows which texels a screen pixel blends and with which weight.
TEST(PanDraw, MiddleColumnsAndRowAtYawZeroPitchZero) {
  auto ctx = makeContext(1280, 720, 90, 8);
  struct Case {
    std::int64_t texCol, texRow, screenCol;
    int expected;
    double yaw = 0;
  };
  // Row 360 looks between panorama rows 1023 and 1024 with fv 15: weights 1/16 and 15/16.
  // Column 639 samples column 2047 and column 640 samples 2049, both with fu 0.
  // A degree more of yaw (an offset of 182) turns the view left, to smaller columns: column 639
  // then samples 2035 and 2036 with fu 10; a degree less (-183) samples 2058 and 2059 with fu 7.
  for (const Case& c : std::vector<Case>{{2047, 1024, 639, 239},
                                         {2047, 1023, 639, 15},
                                         {2048, 1024, 639, 0},
                                         {2046, 1024, 639, 0},
                                         {2049, 1024, 640, 239},
                                         {2049, 1023, 640, 15},
                                         {2048, 1024, 640, 0},
                                         {2050, 1024, 640, 0},
                                         {2036, 1024, 639, 149, 1},
                                         {2059, 1024, 639, 0, 1},
                                         {2059, 1024, 639, 104, -1},
                                         {2036, 1024, 639, 0, -1}}) {
    std::fill(EngineProbe::panorama(*ctx).begin(), EngineProbe::panorama(*ctx).end(), 0);
    std::uint8_t* t = texel(EngineProbe::panorama(*ctx), c.texCol, c.texRow);
    t[0] = t[1] = t[2] = 255;
    ctx->DrawPan(c.yaw, 0);
    const auto px = pixelAt(*ctx, c.screenCol, 360);
    EXPECT_EQ(px, (std::array<int, 3>{c.expected, c.expected, c.expected}))
        << "texel " << c.texCol << "," << c.texRow << " screen column " << c.screenCol << " yaw "
        << c.yaw;
  }
}

TEST(PanDraw, FullTurnsOfYawGiveTheSamePicture) {
  auto ctx = makeContext(64, 48, 90, 3);
  fillNoise(EngineProbe::panorama(*ctx), 7);
  struct Case {
    double yawA, yawB, pitch;
  };
  for (const Case& c : std::vector<Case>{
           {0, 360, 0}, {-180, 180, 0}, {0, 360, 37.5}, {-180, 180, -80}, {10, 730, 5}}) {
    ctx->DrawPan(c.yawA, c.pitch);
    const std::vector<std::uint8_t> a(EngineProbe::pixels(*ctx).begin(),
                                      EngineProbe::pixels(*ctx).end());
    ctx->DrawPan(c.yawB, c.pitch);
    EXPECT_EQ(a, EngineProbe::pixels(*ctx)) << "yaw " << c.yawA << " and " << c.yawB;
    ctx->DrawPan(c.yawA + 1, c.pitch);
    EXPECT_NE(a, EngineProbe::pixels(*ctx)) << "turning by a degree changes the picture";
  }
}

TEST(PanDraw, UniformPanoramaGivesUniformScreen) {
  auto ctx = makeContext(40, 30, 100, 4);
  struct Case {
    std::uint8_t b, g, r;
    double yaw, pitch;
  };
  for (const Case& c : std::vector<Case>{{0, 0, 0, 0, 0},
                                         {255, 255, 255, 33, -12},
                                         {17, 128, 254, -170, 90},
                                         {1, 2, 3, 0, -90}}) {
    for (std::int64_t i = 0; i < kPanWidth * kPanHeight; ++i) {
      std::uint8_t* t = EngineProbe::panorama(*ctx).data() + i * 4;
      t[0] = c.b, t[1] = c.g, t[2] = c.r, t[3] = 99;
    }
    // Byte 3 of the screen is never written by the panorama.
    std::fill(EngineProbe::pixels(*ctx).begin(), EngineProbe::pixels(*ctx).end(), 0xAB);
    ctx->DrawPan(c.yaw, c.pitch);
    for (size_t i = 0; i < EngineProbe::pixels(*ctx).size(); i += 4) {
      ASSERT_EQ(EngineProbe::pixels(*ctx)[i], c.b) << "pixel " << i / 4;
      ASSERT_EQ(EngineProbe::pixels(*ctx)[i + 1], c.g) << "pixel " << i / 4;
      ASSERT_EQ(EngineProbe::pixels(*ctx)[i + 2], c.r) << "pixel " << i / 4;
      ASSERT_EQ(EngineProbe::pixels(*ctx)[i + 3], 0xAB) << "pixel " << i / 4;
    }
  }
}

// A two-pixel screen with a hand-made entry puts the sample exactly where the case wants it.
TEST(PanDraw, FilterWrapsAtTheSeamAndTheBottomRow) {
  const std::int64_t width = 2;
  const std::vector<std::int64_t> step{0, -2};
  const std::vector<std::int64_t> sign{1, -1};
  struct Case {
    std::int64_t u, v;  // where screen column 0 samples
    std::int64_t texCol, texRow;
    int expected;
  };
  const std::int64_t seamU = 4095 * 16 + 8, bottomV = 2047 * 16 + 4;
  low::ZeroedBytes pan = initPanorama();
  for (const Case& c : std::vector<Case>{{seamU, 100 * 16, 4095, 100, 120},
                                         {seamU, 100 * 16, 0, 100, 120},
                                         {seamU, 100 * 16, 1, 100, 0},
                                         {seamU, 100 * 16, 4094, 100, 0},
                                         {7 * 16, bottomV, 7, 2047, 180},
                                         {7 * 16, bottomV, 7, 0, 60},
                                         {7 * 16, bottomV, 7, 1, 0},
                                         {seamU, bottomV, 0, 0, 30},
                                         {seamU, bottomV, 4095, 2047, 90}}) {
    std::fill(pan.begin(), pan.end(), 0);
    std::uint8_t* t = texel(pan, c.texCol, c.texRow);
    t[0] = t[1] = t[2] = 240;
    // Column 0 reads u = 32768 - U - Y0; with U = 0 the offset alone places it.
    const std::vector<std::uint16_t> table{0, static_cast<std::uint16_t>(c.v)};
    const std::int64_t y0 = 32768 - c.u;
    std::vector<std::uint8_t> pixels(width * 4, 0);
    drawPanRoutine(pixels, width, pan, table, step, sign, y0, 0, 1);
    EXPECT_EQ(pixels[0], c.expected) << "texel " << c.texCol << "," << c.texRow;
    EXPECT_EQ(pixels[2], c.expected) << "texel " << c.texCol << "," << c.texRow;
  }
}

// Every table gets entries that sample panorama row = table number, so the picture names the
// table that was used.
TEST(PanDraw, PitchPicksTheTableAtOrBelowIt) {
  auto ctx = makeContext(2, 1, 90, 1);
  for (std::int64_t i = 0; i < kTables; ++i) {
    const std::vector<std::uint16_t> entry{0, static_cast<std::uint16_t>(i * 16)};
    std::ranges::copy(entry, (*EngineProbe::rays(*ctx))[i].begin());
    for (std::int64_t col = 0; col < kPanWidth; ++col)
      texel(EngineProbe::panorama(*ctx), col, i)[0] = i;
  }
  struct Case {
    double pitch;
    int table;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Case& c : std::vector<Case>{{89.99, 179},
                                         {90, 180},
                                         {-90, 0},
                                         {0, 90},
                                         {45.9, 135},
                                         {-0.5, 89},
                                         {-89.5, 0},
                                         // Beyond straight up or down: the end tables.
                                         {90.5, 180},
                                         {400, 180},
                                         {-90.01, 0},
                                         {-1e300, 0},
                                         {nan, 0}}) {
    ctx->DrawPan(0, c.pitch);
    EXPECT_EQ(EngineProbe::pixels(*ctx)[0], c.table) << "pitch " << c.pitch;
  }
}

TEST(PanDraw, ExtremeYawStillDraws) {
  auto ctx = makeContext(8, 4, 90, 2);
  fillNoise(EngineProbe::panorama(*ctx), 3);
  ctx->DrawPan(0, 0);
  const std::vector<std::uint8_t> atZero(EngineProbe::pixels(*ctx).begin(),
                                         EngineProbe::pixels(*ctx).end());
  ctx->DrawPan(360.0 * 1e12, 0);  // a whole number of turns far beyond the offset's range
  EXPECT_EQ(EngineProbe::pixels(*ctx), atZero);
  for (double yaw :
       {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    ctx->DrawPan(yaw, 0);
    EXPECT_EQ(EngineProbe::pixels(*ctx), atZero) << "yaw " << yaw << " is drawn as yaw 0";
  }
}

TEST(PanDraw, MoreWorkersThanRowsGiveTheSamePicture) {
  const std::int64_t w = 10, h = 3;
  auto one = makeContext(w, h, 90, 1);
  fillNoise(EngineProbe::panorama(*one), 11);
  one->DrawPan(21.3, -17.2);
  for (std::int64_t workers : {2, 3, 4, 8, 16}) {
    auto many = makeContext(w, h, 90, workers);
    EngineProbe::panorama(*many) = EngineProbe::panorama(*one);
    many->DrawPan(21.3, -17.2);
    EXPECT_EQ(EngineProbe::pixels(*many), EngineProbe::pixels(*one)) << workers << " workers";
  }
}

TEST(PanDraw, DrawLockLeavesThePixelsAlone) {
  auto ctx = makeContext(16, 8, 90, 2);
  fillNoise(EngineProbe::panorama(*ctx), 5);
  std::fill(EngineProbe::pixels(*ctx).begin(), EngineProbe::pixels(*ctx).end(), 0x5C);
  const std::vector<std::uint8_t> before(EngineProbe::pixels(*ctx).begin(),
                                         EngineProbe::pixels(*ctx).end());
  ctx->LockDraw();
  ctx->DrawPan(0, 0);
  EXPECT_EQ(EngineProbe::pixels(*ctx), before);
  ctx->UnlockDraw();
  ctx->DrawPan(0, 0);
  EXPECT_NE(EngineProbe::pixels(*ctx), before);
}

// The renderer is checked against the definition on random entries, with screen widths that
// leave partial blocks in the middle of a row, and with entries that keep whole rows at the seam.
TEST(PanDraw, MatchesTheFilterDefinitionOnRandomEntries) {
  std::mt19937 rng(42);
  low::ZeroedBytes pan = initPanorama();
  fillNoise(pan, 9);
  // Offset 32768 - 65520 puts U = 0 at u = 65520 (texel column 4095); small U stay near it on
  // both halves of the screen.
  const std::int64_t atSeam = 32768 - 65520;
  for (std::int64_t width : {2, 4, 6, 14, 34, 66, 1282}) {
    for (const bool seam : {false, true}) {
      const std::int64_t rows = 5, half = width / 2;
      std::vector<std::uint16_t> table(static_cast<size_t>(half * rows * 2));
      for (size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<std::uint16_t>(seam && i % 2 == 0 ? rng() % 64 : rng());
      std::vector<std::int64_t> step(width), sign(width);
      for (std::int64_t c = 0; c < width; ++c) {
        step[c] = c < half - 1 ? 2 : (c == half - 1 ? 0 : -2);
        sign[c] = c < half ? 1 : -1;
      }
      const std::vector<std::int64_t> offsets =
          seam ? std::vector<std::int64_t>{atSeam, atSeam + 16, atSeam - 16}
               : std::vector<std::int64_t>{0, 1, -1, 12345, -32768, 65535};
      for (std::int64_t y0 : offsets) {
        std::vector<std::uint8_t> expected(width * rows * 4, 0x77), got(expected);
        referenceDraw(expected, width, pan, table, step, sign, y0, rows);
        drawPanRoutine(got, width, pan, table, step, sign, y0, 0, rows);
        ASSERT_EQ(got, expected) << "width " << width << " y0 " << y0 << " seam " << seam;
      }
    }
  }
}

}  // namespace
}  // namespace talvinor::video

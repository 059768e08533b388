// Looks at every location with the game's own renderer: one view facing each zone, written as
// a PNG for people to look at, with the check that the zone's centre is under the pointer.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/config/config.hpp"
#include "core/core.hpp"
#include "core/video/pan.hpp"
#include "support/engine_probe.hpp"
#include "support/temp_dir.hpp"

namespace talvinor::content {
namespace {

using test::EngineProbe;

namespace fs = std::filesystem;

struct PieceUse {
  std::string piece;
  std::string image;
};

// One look at a location: the picture, the pieces painted on it, the zones to face.
struct Look {
  std::string loc;
  std::string picture;
  std::vector<PieceUse> pieces;
  std::vector<std::string> zones;
  // The zone whose view stands for the location in the README; empty: straight ahead.
  std::string showcase;
};

// The panoramas as the locations paint them at their first visit (the cave's holes appear
// later, with the way into the void).
const std::vector<Look> kPanoramaLooks = {
    {"sponge",
     "sponge/mengersponge.webp",
     {{"wimpfen", "wimpfen.png"}, {"colorwell", "colorwell"}},
     {"exit_cave", "exit_wimpfen", "colorwell"},
     "colorwell"},
    {"cave",
     "cave/fractalcave.webp",
     {{"rembr_flora", "rembr_flora.png"}},
     {"exit_sponge", "rembr_flora"},
     "rembr_flora"},
    {"cave", "cave/fractalcave_holes.webp", {}, {"exit_void"}, ""},
    {"toweroom", "toweroom/toweroom.webp", {}, {"book", "door"}, "door"},
    {"toweroof", "toweroof/toweroof.webp", {}, {"exit_room"}, "exit_room"},
    {"planesph", "planesph/planesph.webp", {}, {}, ""},
};

const Look kWimpfenLook = {
    "wimpfen", "wimpfen/wimpfen.webp", {{"troop", "troop.png"}}, {"expl1", "expl2", "troop"}, ""};

constexpr int kReadmeW = 480;
constexpr int kReadmeH = 270;

// The middle of a zone's rectangles in panorama texels; rectangles split at the seam are
// joined again first, so a zone across it has its middle on the seam.
std::pair<double, double> panZoneCentre(const world::Zone& z) {
  const bool acrossSeam =
      std::ranges::any_of(z.rects, [](const world::rect& r) { return r.x == 0; }) &&
      std::ranges::any_of(z.rects,
                          [](const world::rect& r) { return r.x + r.w == video::kPanWidth; });
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (const world::rect& r : z.rects) {
    const double shift = acrossSeam && r.x == 0 ? video::kPanWidth : 0;
    x0 = std::min(x0, r.x + shift);
    x1 = std::max(x1, r.x + shift + r.w);
    y0 = std::min(y0, static_cast<double>(r.y));
    y1 = std::max(y1, static_cast<double>(r.y + r.h));
  }
  double x = (x0 + x1) / 2;
  if (x >= video::kPanWidth) x -= video::kPanWidth;
  return {x, (y0 + y1) / 2};
}

// The view orientation that looks straight at panorama texel (x, y): column x faces yaw
// (2048 - x) * 360 / 4096, row 0 is the zenith.
std::pair<double, double> orientFacing(double x, double y) {
  const double yaw = (video::kPanWidth / 2.0 - x) * 360 / video::kPanWidth;
  const double pitch = 90 - y * 180 / video::kPanHeight;
  return {yaw, pitch};
}

// The pixel buffer (blue, green, red, unused) as a surface that owns a copy of it.
SDL_Surface* screenSurface(const video::Context& v) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(EngineProbe::width(v)),
                                                  static_cast<int>(EngineProbe::height(v)), 32,
                                                  SDL_PIXELFORMAT_RGB888);
  if (s == nullptr) return nullptr;
  for (std::int64_t row = 0; row < EngineProbe::height(v); ++row) {
    std::copy_n(EngineProbe::pixels(v).data() + row * EngineProbe::width(v) * 4,
                EngineProbe::width(v) * 4, static_cast<std::uint8_t*>(s->pixels) + row * s->pitch);
  }
  return s;
}

// s at half its size, each pixel the mean of four: linear stretching alone would skip pixels.
SDL_Surface* halved(SDL_Surface* s) {
  SDL_Surface* h = SDL_CreateRGBSurfaceWithFormat(0, s->w / 2, s->h / 2, 32, s->format->format);
  if (h == nullptr) return nullptr;
  const auto* in = static_cast<const std::uint8_t*>(s->pixels);
  auto* out = static_cast<std::uint8_t*>(h->pixels);
  for (int y = 0; y < h->h; ++y) {
    for (int x = 0; x < h->w; ++x) {
      const std::uint8_t* a = in + 2 * y * s->pitch + 8 * x;
      const std::uint8_t* b = a + s->pitch;
      for (int k = 0; k < 4; ++k) {
        out[y * h->pitch + 4 * x + k] =
            static_cast<std::uint8_t>((a[k] + a[k + 4] + b[k] + b[k + 4] + 2) / 4);
      }
    }
  }
  return h;
}

void savePng(SDL_Surface* s, const fs::path& path) {
  fs::create_directories(path.parent_path());
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
}

// The screen as drawn; with a README name, also a small copy for the README.
void writeView(const video::Context& v, const std::string& name,
               const std::string& readmeName = "") {
  SDL_Surface* s = screenSurface(v);
  ASSERT_NE(s, nullptr) << SDL_GetError();
  const fs::path dir = fs::path(TALVINOR_SNAPSHOT_DIR);
  savePng(s, dir / "views" / (name + ".png"));
  if (!readmeName.empty()) {
    SDL_Surface* small =
        SDL_CreateRGBSurfaceWithFormat(0, kReadmeW, kReadmeH, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(small, nullptr) << SDL_GetError();
    SDL_Surface* half = halved(s);
    ASSERT_NE(half, nullptr) << SDL_GetError();
    ASSERT_EQ(SDL_SoftStretchLinear(half, nullptr, small, nullptr), 0) << SDL_GetError();
    SDL_FreeSurface(half);
    savePng(small, dir / "places" / (readmeName + ".png"));
    SDL_FreeSurface(small);
  }
  SDL_FreeSurface(s);
}

// Fraction of the screen's pixels that are not black: a view that failed to draw is all black.
double litShare(const video::Context& v) {
  std::int64_t lit = 0;
  for (std::size_t i = 0; i < EngineProbe::pixels(v).size(); i += 4) {
    if (EngineProbe::pixels(v)[i] != 0 || EngineProbe::pixels(v)[i + 1] != 0 ||
        EngineProbe::pixels(v)[i + 2] != 0)
      ++lit;
  }
  return static_cast<double>(lit) /
         static_cast<double>(EngineProbe::width(v) * EngineProbe::height(v));
}

// The engine is started once for all views: its 1280 x 720 ray tables take a second or two.
class ViewsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    cd.emplace(TALVINOR_DATA_DIR);
    auto cfg = config::Load();
    ASSERT_TRUE(cfg) << cfg.error().Message();
    ASSERT_EQ(cfg->XRes, 1280);
    ASSERT_EQ(cfg->YRes, 720);
    auto made = core::Init(*cfg);
    ASSERT_TRUE(made) << made.error().Message();
    engine.emplace(std::move(*made));
  }
  static void TearDownTestSuite() {
    if (engine) engine->Drop();
    engine.reset();
    cd.reset();
  }

  void SetUp() override { ASSERT_TRUE(engine.has_value()); }

  static core::Context& ctx() { return *engine; }

  // Paints the panorama with its pieces into the engine, as the location does.
  static void paintPanorama(const Look& look) {
    auto picture = ctx().LoadAnimage(look.picture);
    ASSERT_TRUE(picture) << look.picture << ": " << picture.error().Message();
    ctx().PanAnimage(*picture, 0, 0, false);
    for (const PieceUse& p : look.pieces) {
      auto piece = ctx().LoadPiece(look.loc, p.piece, p.image);
      ASSERT_TRUE(piece) << look.loc << "/" << p.piece << ": " << piece.error().Message();
      ctx().PanPiece(*piece, false);
    }
  }

  static inline std::optional<test::ScopedChdir> cd;
  static inline std::optional<core::Context> engine;
};

TEST_F(ViewsTest, EachPanoramaZoneIsUnderThePointerWhenFacingItsCentre) {
  for (const Look& look : kPanoramaLooks) {
    SCOPED_TRACE(look.picture);
    paintPanorama(look);
    ctx().LockOrient();  // the pointer at the screen centre
    if (look.zones.empty()) {
      ctx().SetOrient(0, 0);
      ctx().DrawPanForOrient();
      EXPECT_GT(litShare(*ctx().Video), 0.5);
      writeView(*ctx().Video, look.loc, look.loc);
    }
    for (const std::string& name : look.zones) {
      SCOPED_TRACE(name);
      auto zone = ctx().LoadZone(look.loc + "/" + name);
      ASSERT_TRUE(zone) << zone.error().Message();
      ASSERT_FALSE((*zone)->rects.empty());
      const auto [x, y] = panZoneCentre(**zone);
      const auto [yaw, pitch] = orientFacing(x, y);
      ctx().SetOrient(yaw, pitch);
      ctx().DrawPanForOrient();
      const auto [dx, dy] = ctx().DirXY();
      EXPECT_TRUE(ctx().DirInZone(*zone))
          << "centre (" << x << ", " << y << ") but the pointer is on (" << dx << ", " << dy << ")";
      EXPECT_GT(litShare(*ctx().Video), 0.5);
      writeView(*ctx().Video, look.loc + "_" + name, name == look.showcase ? look.loc : "");
    }
    ctx().Clean();
  }
}

TEST_F(ViewsTest, EachSquareZoneCentreIsUnderThePointerOnThePictureDrawnCentred) {
  const Look& look = kWimpfenLook;
  auto picture = ctx().LoadAnimage(look.picture);
  ASSERT_TRUE(picture) << picture.error().Message();
  auto troop = ctx().LoadPiece(look.loc, look.pieces[0].piece, look.pieces[0].image);
  ASSERT_TRUE(troop) << troop.error().Message();
  ctx().UnlockOrient();
  bool first = true;
  for (const std::string& name : look.zones) {
    SCOPED_TRACE(name);
    auto zone = ctx().LoadZone(look.loc + "/" + name);
    ASSERT_TRUE(zone) << zone.error().Message();
    ASSERT_FALSE((*zone)->rects.empty());
    const world::rect& r = (*zone)->rects.front();
    const std::int64_t cx = r.x + r.w / 2;
    const std::int64_t cy = r.y + r.h / 2;
    ctx().Input.SetMousePos(cx, cy);
    EXPECT_EQ(ctx().MousePos(), std::make_pair(cx, cy)) << "the zone's centre is off the screen";
    EXPECT_TRUE(ctx().PosInZone(*zone));
    ctx().VideoForceClear();
    ctx().DrawAnimage(*picture, 0, 0, false, true);
    ctx().DrawPiece(*troop, false);
    EXPECT_GT(litShare(*ctx().Video), 0.9);
    if (first) writeView(*ctx().Video, look.loc, look.loc);
    first = false;
    // The zone outlined, so a look at the picture shows what the pointer is on.
    for (const world::rect& part : (*zone)->rects)
      ctx().DrawRect(part.x, part.y, part.w, part.h, 255, 255, 0, 255, false);
    writeView(*ctx().Video, look.loc + "_" + name);
  }
  ctx().Clean();
}

}  // namespace
}  // namespace talvinor::content

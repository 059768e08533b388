/*
 * Tests how a world context loads pieces from a temporary working folder, draws them and forgets
 * them. LoadPiece reads a position from "pieces/<dir>/<name>", then loads the picture
 * "animages/<dir>/<image>", and records the piece in world.pieces and its animage in the video
 * context. The fixture gives the video context an 8 x 6 pixel buffer and a panorama without a
 * window, and writes the 3 x 2 red picture most tests use. Each failing load must leave both lists
 * empty.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "core/video/pan.hpp"
#include "core/video/video.hpp"
#include "core/world/world.hpp"
#include "support/engine_probe.hpp"
#include "support/temp_dir.hpp"

namespace talvinor::world {

using test::EngineProbe;
namespace {

// A w x h opaque picture of one colour, saved as PNG.
void writePicture(const std::filesystem::path& path, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
  // A fresh temporary folder has no animages subfolders, so they are made before the picture is
  // saved.
  std::filesystem::create_directories(path.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  // Alpha 255 makes the picture opaque, which is why the drawing tests expect red 254 rather than
  // 255.
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
  ASSERT_EQ(IMG_SavePNG(s, path.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

// The renderer's buffers without a window: enough for loading and drawing pictures.
class PieceTest : public testing::Test {
 protected:
  // The buffer is 8 * 6 pixels of 4 bytes each; the panorama is needed because PanPiece paints
  // into it.
  void SetUp() override {
    EngineProbe::width(v) = 8;
    EngineProbe::height(v) = 6;
    EngineProbe::pixels(v).assign(8 * 6 * 4, 0);
    EngineProbe::panorama(v) = video::initPanorama();
    writePicture(dir.Path() / "animages/cave/rembr_flora.png", 3, 2, 255, 0, 0);
  }

  // Blue, green, red of a pixel in a BGRA buffer.
  static std::array<int, 3> bgr(std::span<const std::uint8_t> buf, std::int64_t w, std::int64_t x,
                                std::int64_t y) {
    // Byte offset of a pixel: for (3, 1) on the 8-wide screen, (1 * 8 + 3) * 4 = 44, then blue,
    // green, red in that order.
    const auto i = static_cast<std::size_t>((y * w + x) * 4);
    return {buf[i], buf[i + 1], buf[i + 2]};
  }

  // Declaration order matters: cd is built from dir.Path(), so dir must exist first, and world is
  // made after the folder change.
  test::TempDir dir;
  test::ScopedChdir cd{dir.Path()};
  video::Context v;
  Context world = Init();
};

// The returned piece, the entry in world.pieces and the entry in the video context's animage list
// must all be the same object, and the picture's size comes from the PNG.
TEST_F(PieceTest, LoadsPositionAndImageAndRecordsThePiece) {
  dir.Write("pieces/cave/rembr_flora", "-12 40 flora\n");
  const auto p = world.LoadPiece(v, "cave", "rembr_flora", "rembr_flora.png");
  ASSERT_TRUE(p) << p.error().Message();
  EXPECT_EQ((*p)->x, -12);
  EXPECT_EQ((*p)->y, 40);
  ASSERT_TRUE((*p)->animage);
  EXPECT_EQ((*p)->animage->W0(), 3);
  EXPECT_EQ((*p)->animage->H0(), 2);
  ASSERT_EQ(world.pieces.size(), 1u);
  EXPECT_EQ(world.pieces[0], *p);
  ASSERT_EQ(EngineProbe::animages(v).size(), 1u);
  EXPECT_EQ(EngineProbe::animages(v)[0], (*p)->animage);
}

// Position and picture come from separate files, so two pieces may read the same piece file with
// different pictures, and both are recorded.
TEST_F(PieceTest, TwoPiecesShareOnePieceFile) {
  dir.Write("pieces/toweroom/door", "100 200\n");
  writePicture(dir.Path() / "animages/toweroom/door.png", 2, 2, 0, 0, 255);
  writePicture(dir.Path() / "animages/toweroom/door_opened.png", 4, 2, 0, 255, 0);
  const auto closed = world.LoadPiece(v, "toweroom", "door", "door.png");
  const auto opened = world.LoadPiece(v, "toweroom", "door", "door_opened.png");
  ASSERT_TRUE(closed && opened);
  EXPECT_EQ((*opened)->x, 100);
  EXPECT_EQ((*opened)->y, 200);
  EXPECT_EQ((*closed)->animage->W0(), 2);
  EXPECT_EQ((*opened)->animage->W0(), 4);
  EXPECT_EQ(world.pieces.size(), 2u);
}

// One fixture runs every case, so the expectation that the lists are empty also shows no case left
// anything behind from an earlier one.
TEST_F(PieceTest, FailuresReturnTheCauseAndRecordNothing) {
  struct Case {
    const char* pieceFile;  // nullptr: no piece file
    const char* image;
    const char* messagePart;
  };
  const Case cases[] = {
      {nullptr, "rembr_flora.png", "pieces/cave/rembr_flora: No such file"},
      {"7\n9\n", "rembr_flora.png", "Cannot read x and y fields!"},
      {"", "rembr_flora.png", "Cannot read x and y fields!"},
      {"1 2\n", "missing.png", "Dir not found!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.messagePart);
    // Clears the previous case's piece file; removing a file that is not there is not an error,
    // which gives the first case its missing file.
    std::filesystem::remove(dir.Path() / "pieces/cave/rembr_flora");
    if (c.pieceFile) dir.Write("pieces/cave/rembr_flora", c.pieceFile);
    const auto p = world.LoadPiece(v, "cave", "rembr_flora", c.image);
    ASSERT_FALSE(p);
    EXPECT_NE(p.error().Message().find(c.messagePart), std::string::npos) << p.error().Message();
    EXPECT_TRUE(world.pieces.empty());
    // The position is read before the picture, so a bad piece file stops the load before any
    // animage is added.
    EXPECT_TRUE(EngineProbe::animages(v).empty())
        << "the picture must not be loaded after a bad piece file";
  }
}

// PanPiece paints at the piece's own coordinates even after LockDraw: the 3 x 2 picture at (4094,
// 7) covers columns 4094 and 4095 and rows 7 and 8, and column 0 staying black shows it does not
// wrap around the panorama.
TEST_F(PieceTest, PanPiecePaintsAtThePanoramaPositionWhateverTheDrawLock) {
  dir.Write("pieces/cave/rembr_flora", "4094 7\n");
  const auto p = world.LoadPiece(v, "cave", "rembr_flora", "rembr_flora.png");
  ASSERT_TRUE(p);
  v.LockDraw();
  world.PanPiece(v, *p, false);
  // Full red blended at alpha 255 onto black: (255 * 255) >> 8.
  const std::array<int, 3> red{0, 0, 254}, black{0, 0, 0};
  EXPECT_EQ(bgr(EngineProbe::panorama(v), video::kPanWidth, 4094, 7), red);
  EXPECT_EQ(bgr(EngineProbe::panorama(v), video::kPanWidth, 4095, 8), red);
  EXPECT_EQ(bgr(EngineProbe::panorama(v), video::kPanWidth, 4093, 7), black);
  EXPECT_EQ(bgr(EngineProbe::panorama(v), video::kPanWidth, 4094, 6), black);
  EXPECT_EQ(bgr(EngineProbe::panorama(v), video::kPanWidth, 0, 7), black)
      << "a piece does not wrap";
}

// DrawPiece offsets the piece's position from the screen centre (width / 2, height / 2); the 3 x 2
// picture then covers x 3 to 5 and y 1 to 2, with black just outside each edge.
TEST_F(PieceTest, DrawPiecePutsTheTopLeftCornerAtTheCentredPosition) {
  dir.Write("pieces/cave/rembr_flora", "-1 -2\n");
  const auto p = world.LoadPiece(v, "cave", "rembr_flora", "rembr_flora.png");
  ASSERT_TRUE(p);
  world.DrawPiece(v, *p, false);
  // Screen 8 x 6: the centre is pixel (4, 3), so the corner lands on (3, 1).
  // Full red blended at alpha 255 onto black: (255 * 255) >> 8.
  const std::array<int, 3> red{0, 0, 254}, black{0, 0, 0};
  EXPECT_EQ(bgr(EngineProbe::pixels(v), 8, 3, 1), red);
  EXPECT_EQ(bgr(EngineProbe::pixels(v), 8, 5, 2), red);
  EXPECT_EQ(bgr(EngineProbe::pixels(v), 8, 2, 1), black);
  EXPECT_EQ(bgr(EngineProbe::pixels(v), 8, 3, 0), black);
  EXPECT_EQ(bgr(EngineProbe::pixels(v), 8, 6, 1), black);

  // Clears the screen first so that a black pixel after the second draw proves the locked draw
  // painted nothing.
  EngineProbe::pixels(v).assign(EngineProbe::pixels(v).size(), 0);
  v.LockDraw();
  world.DrawPiece(v, *p, false);
  EXPECT_EQ(bgr(EngineProbe::pixels(v), 8, 3, 1), black) << "nothing is drawn under the draw lock";
}

// curr and fract are set to nonzero values first so that their reset to zero by Run can be seen
// next to the rate, start and repeats it stores.
TEST_F(PieceTest, RunRestartsTheImagesAnimation) {
  dir.Write("pieces/cave/rembr_flora", "0 0\n");
  const auto p = world.LoadPiece(v, "cave", "rembr_flora", "rembr_flora.png");
  ASSERT_TRUE(p);
  EngineProbe::curr(*(*p)->animage) = 1;
  EngineProbe::fract(*(*p)->animage) = 0.5;
  (*p)->Run(2.5, 5000, 3);
  EXPECT_EQ(EngineProbe::rate(*(*p)->animage), 2.5);
  EXPECT_EQ(EngineProbe::start(*(*p)->animage), 5000);
  EXPECT_EQ(EngineProbe::repeats(*(*p)->animage), 3);
  EXPECT_EQ(EngineProbe::curr(*(*p)->animage), 0);
  EXPECT_EQ(EngineProbe::fract(*(*p)->animage), 0);
}

// Loads one piece and one zone so that Clean is seen emptying both lists.
TEST_F(PieceTest, CleanForgetsPiecesAndZones) {
  dir.Write("pieces/cave/rembr_flora", "0 0\n");
  dir.Write("zones/cave/rembr_flora", "0 0 1 1\n");
  ASSERT_TRUE(world.LoadPiece(v, "cave", "rembr_flora", "rembr_flora.png"));
  ASSERT_TRUE(world.LoadZone("cave/rembr_flora"));
  world.Clean();
  EXPECT_TRUE(world.pieces.empty());
  EXPECT_TRUE(world.zones.empty());
}

}  // namespace
}  // namespace talvinor::world

/*
 * Tests animated images. LoadAnimage reads a picture, or a folder of numbered frames, from the
 * animages folder into Frames of bytes in B, G, R, A order, and registers each image in the
 * context's list. Run and the timing place an animation at a frame plus a fraction toward the next
 * one. putFrame and putFrameMix blend frames onto a buffer with clipping, and DrawAnimage and
 * PanAnimage draw onto the screen buffer and the panorama. EngineProbe reads and sets the private
 * state the tests check, such as frames, curr, fract and the context's buffers.
 */
#include "core/video/animage.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "core/video/pan.hpp"
#include "core/video/video.hpp"
#include "core/video/video_local.hpp"
#include "support/engine_probe.hpp"
#include "support/temp_dir.hpp"
#include "video_fixture.hpp"

namespace talvinor::video {

using test::EngineProbe;
namespace {

using test::Bgra;
using test::bgraAt;
using test::makeBufferContext;
using test::makeFrame;
using test::writeSolidPng;

// Loading runs in a fresh working directory holding an "animages" folder.
class LoadAnimageTest : public testing::Test {
 protected:
  // Members are built in declaration order, so dir_ exists before cwd_ is made from its path, and
  // dir_ is destroyed after cwd_ and v_.
  LoadAnimageTest() : cwd_(dir_.Path()), v_(makeBufferContext(4, 4)) {}

  std::filesystem::path animages() const { return dir_.Path() / "animages"; }

  // Frame i of a folder is coloured with blue = i, so the order can be read back.
  void writeNumberedFrames(const std::string& folder, std::initializer_list<int> numbers,
                           const std::string& extension = ".png") {
    for (int i : numbers) {
      char name[16];
      // Frame i is written as "%04d" plus the extension, so frame 7 becomes 0007.png.
      std::snprintf(name, sizeof name, "%04d", i);
      writeSolidPng(animages() / folder / (name + extension), 3, 2,
                    {static_cast<std::uint8_t>(i), 0, 0, 255});
    }
  }

  std::vector<int> frameMarks(const Animage& a) const {
    std::vector<int> marks;
    // The first byte of each frame is its blue, the mark that writeNumberedFrames gave it.
    for (const Frame& f : EngineProbe::frames(a)) marks.push_back(f.pixels[0]);
    return marks;
  }

  test::TempDir dir_;
  test::ScopedChdir cwd_;
  std::unique_ptr<Context> v_;
};

TEST_F(LoadAnimageTest, PictureBecomesOneFrameInScreenByteOrder) {
  test::writePng(animages() / "cursors" / "look.png", 3, 2, [](std::int64_t x, std::int64_t y) {
    return Bgra{static_cast<std::uint8_t>(10 * x), static_cast<std::uint8_t>(10 * y), 200,
                static_cast<std::uint8_t>(x == 0 ? 0 : 128)};
  });
  auto a = v_->LoadAnimage("cursors/look.png");
  ASSERT_TRUE(a.has_value()) << a.error().Message();
  ASSERT_EQ(EngineProbe::frames(**a).size(), 1u);
  EXPECT_EQ((*a)->W0(), 3);
  EXPECT_EQ((*a)->H0(), 2);
  // Pixel (2, 1) was written as blue 20 and green 10, so the bytes keep B, G, R, A order. Pixel
  // (0, 0) shows that a fully transparent pixel keeps its colour.
  EXPECT_EQ(bgraAt(EngineProbe::frames(**a)[0].pixels, 3, 2, 1), (Bgra{20, 10, 200, 128}));
  EXPECT_EQ(bgraAt(EngineProbe::frames(**a)[0].pixels, 3, 0, 0), (Bgra{0, 0, 200, 0}));
  ASSERT_EQ(EngineProbe::animages(*v_).size(), 1u);
  // The loaded image is also the one entry in the context's list.
  EXPECT_EQ(EngineProbe::animages(*v_)[0], *a);
}

TEST_F(LoadAnimageTest, PictureWithoutAlphaIsOpaque) {
  std::filesystem::create_directories(animages());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 1, 2, 3));
  ASSERT_EQ(IMG_SavePNG(s, (animages() / "flat.png").c_str()), 0);
  SDL_FreeSurface(s);
  auto a = v_->LoadAnimage("flat.png");
  ASSERT_TRUE(a.has_value()) << a.error().Message();
  // SDL_MapRGB(1, 2, 3) is red 1, green 2, blue 3, read back in B, G, R order with alpha 255
  // added.
  EXPECT_EQ(bgraAt(EngineProbe::frames(**a)[0].pixels, 2, 1, 1), (Bgra{3, 2, 1, 255}));
}

TEST_F(LoadAnimageTest, FrameFolderLoadsUntilTheFirstGap) {
  // Frame 6 is missing, so loading stops after frame 5 and frame 7 is never read.
  writeNumberedFrames("sponge/colorwell", {1, 2, 3, 4, 5, 7});
  auto a = v_->LoadAnimage("sponge/colorwell.png");
  ASSERT_TRUE(a.has_value()) << a.error().Message();
  EXPECT_EQ(frameMarks(**a), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(EngineProbe::animages(*v_).size(), 1u);
}

TEST_F(LoadAnimageTest, FolderWithoutTheFirstFrameGivesNoFrames) {
  writeNumberedFrames("late", {2});
  auto a = v_->LoadAnimage("late.png");
  ASSERT_TRUE(a.has_value()) << a.error().Message();
  // A folder whose frame 1 is missing still loads, with no frames and both sizes 0, and it is
  // still registered.
  EXPECT_TRUE(EngineProbe::frames(**a).empty());
  EXPECT_EQ((*a)->W0(), 0);
  EXPECT_EQ((*a)->H0(), 0);
  EXPECT_EQ(EngineProbe::animages(*v_).size(), 1u);
}

TEST_F(LoadAnimageTest, NeitherPictureNorFolderIsAnError) {
  std::filesystem::create_directories(animages());
  // A file named like the folder is not a folder.
  std::ofstream(animages() / "notdir") << "x";
  // Both names fail with the same message and register nothing.
  for (const char* name : {"missing.png", "notdir.png"}) {
    auto a = v_->LoadAnimage(name);
    ASSERT_FALSE(a.has_value()) << name;
    EXPECT_EQ(a.error().Message(), "Dir not found!");
  }
  EXPECT_TRUE(EngineProbe::animages(*v_).empty());
}

// An image that nobody holds any more can never be drawn again: the next load lets it go, and the
// images still held stay registered in their order.
TEST_F(LoadAnimageTest, TheNextLoadLetsGoOfAnImageNobodyHolds) {
  for (const char* name : {"first.png", "second.png", "third.png"}) {
    writeSolidPng(animages() / name, 2, 2, {1, 2, 3, 255});
  }
  const auto first = v_->LoadAnimage("first.png");
  ASSERT_TRUE(first) << first.error().Message();
  std::weak_ptr<Animage> second;
  // The ref returned for second goes out of scope at the end of this statement, which leaves the
  // context's list as its only holder.
  if (auto loaded = v_->LoadAnimage("second.png")) second = *loaded;
  ASSERT_FALSE(second.expired());
  const auto third = v_->LoadAnimage("third.png");
  ASSERT_TRUE(third) << third.error().Message();
  // Loading third dropped second from the list; first stays because the test still holds it.
  EXPECT_TRUE(second.expired());
  EXPECT_EQ(EngineProbe::animages(*v_), (std::vector<AnimageRef>{*first, *third}));
}

// Only the last dot parts the extension off: a dot in a folder's name is part of the base.
TEST_F(LoadAnimageTest, ADotInAFolderNameStaysInTheBase) {
  // The folder sponge.old keeps its dot, so the frames are looked up under
  // animages/sponge.old/well.
  writeNumberedFrames("sponge.old/well", {1, 2});
  auto a = v_->LoadAnimage("sponge.old/well.png");
  ASSERT_TRUE(a.has_value()) << a.error().Message();
  EXPECT_EQ(frameMarks(**a), (std::vector<int>{1, 2}));
}

TEST_F(LoadAnimageTest, NameWithoutExtensionNumbersFramesWithoutOne) {
  // With an empty extension, frame names are bare numbers such as 0001.
  writeNumberedFrames("plain", {1, 2}, "");
  auto a = v_->LoadAnimage("plain");
  ASSERT_TRUE(a.has_value()) << a.error().Message();
  EXPECT_EQ(frameMarks(**a), (std::vector<int>{1, 2}));
}

TEST_F(LoadAnimageTest, FramesOfDifferentSizesAreKeptAndDrawnWithoutMix) {
  writeSolidPng(animages() / "grow" / "0001.png", 2, 2, {200, 0, 0, 255});
  writeSolidPng(animages() / "grow" / "0002.png", 4, 4, {0, 200, 0, 255});
  auto a = v_->LoadAnimage("grow.png");
  ASSERT_TRUE(a.has_value()) << a.error().Message();
  ASSERT_EQ(EngineProbe::frames(**a).size(), 2u);
  EngineProbe::fract(**a) = 0.5;
  // With fract 0.5 and mixing asked for, frames of different sizes are not mixed and only frame 0
  // is drawn. Its blue 200 blends opaque to 199, and pixel (2, 2), outside it, stays 0.
  EngineProbe::put(**a, EngineProbe::pixels(*v_), 4, 4, 0, 0, true, false);
  EXPECT_EQ(bgraAt(EngineProbe::pixels(*v_), 4, 1, 1), (Bgra{199, 0, 0, 0}));
  EXPECT_EQ(bgraAt(EngineProbe::pixels(*v_), 4, 2, 2), (Bgra{0, 0, 0, 0}));
}

// A folder's frames lie side by side in one block made for all of them, which they hold together
// (a door's 32 frames are one mapping, given back to the system whole); a frame of another size,
// also one of the first frame's width, has bytes of its own, and no frame spills into another's.
// A frame kept after its image is gone still holds its bytes.
TEST_F(LoadAnimageTest, FramesOfAFolderShareOneBlock) {
  // Frames 1, 2, 3 and 5 are 3 by 2 pixels of four bytes each.
  constexpr size_t kFrameBytes = 3 * 2 * 4;
  for (const auto& [oddW, oddH] : {std::pair{4, 4}, {3, 3}, {3, 1}}) {
    const std::string folder = "door" + std::to_string(oddW) + "x" + std::to_string(oddH);
    SCOPED_TRACE(folder);
    writeNumberedFrames(folder, {1, 2, 3, 5});
    writeSolidPng(animages() / folder / "0004.png", oddW, oddH, {9, 0, 0, 255});
    auto a = v_->LoadAnimage(folder + ".png");
    ASSERT_TRUE(a.has_value()) << a.error().Message();
    const std::vector<Frame>& frames = EngineProbe::frames(**a);
    ASSERT_EQ(frameMarks(**a), (std::vector<int>{1, 2, 3, 9, 5}));
    for (const Frame& f : frames) {
      const std::uint8_t mark = f.pixels[0];
      for (std::int64_t i = 0; i < f.width * f.height; ++i) {
        ASSERT_EQ(bgraAt(f.pixels, f.width, i % f.width, i / f.width), (Bgra{mark, 0, 0, 255}))
            << "frame " << int{mark} << " pixel " << i;
      }
    }
    ASSERT_NE(frames[0].bytes, nullptr);
    // The shared block has room for five frames of the first frame's size, of which four use it.
    EXPECT_EQ(frames[0].bytes->size(), 5 * kFrameBytes);
    const std::uint8_t* block = frames[0].bytes->data();
    // Each pair is a frame index and a slot. The odd frame 3 has bytes of its own, so frame 4
    // (file 0005) takes slot 3.
    for (const auto& [frame, slot] : {std::pair{0, 0}, {1, 1}, {2, 2}, {4, 3}}) {
      EXPECT_EQ(frames[frame].bytes, frames[0].bytes) << "frame " << frame;
      EXPECT_EQ(frames[frame].pixels.data(), block + slot * kFrameBytes) << "frame " << frame;
      EXPECT_EQ(frames[frame].pixels.size(), kFrameBytes) << "frame " << frame;
    }
    EXPECT_NE(frames[3].bytes, frames[0].bytes);
    EXPECT_EQ(frames[3].pixels.size(), static_cast<size_t>(oddW * oddH * 4));

    // A copied Frame shares the block, so it keeps the bytes alive after both the image and the
    // context's list let go. The block is freed only when the copy is cleared.
    Frame kept = frames[1];
    const std::weak_ptr<low::ZeroedBytes> shared = frames[0].bytes;
    a->reset();
    EngineProbe::animages(*v_).clear();
    ASSERT_FALSE(shared.expired());
    EXPECT_EQ(kept.pixels[0], 2);
    kept = {};
    EXPECT_TRUE(shared.expired());
  }
}

// A PNG of 8-bit RGB whose one colour `key` is transparent (a tRNS chunk): SDL_image decodes it to
// a surface with a colour key, and cannot save one itself.
void writeKeyedPng(const std::filesystem::path& path, int w, int h, std::uint32_t seed,
                   std::array<std::uint8_t, 3> key) {
  std::mt19937 random(seed);
  std::string rows;
  for (int y = 0; y < h; ++y) {
    // Each scan line starts with filter type 0, then three bytes per pixel. Pixels where (x + y) %
    // 4 is 0 take the key colour.
    rows += '\0';  // no filter
    for (int x = 0; x < w; ++x) {
      const bool keyed = (x + y) % 4 == 0;
      for (int k = 0; k < 3; ++k) rows += static_cast<char>(keyed ? key[k] : random() % 256);
    }
  }
  // compressBound gives room for the worst case; compress then sets packedSize to the real length,
  // and the string is cut to it.
  uLongf packedSize = compressBound(rows.size());
  std::string packed(packedSize, '\0');
  ASSERT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                     reinterpret_cast<const Bytef*>(rows.data()), rows.size()),
            Z_OK);
  packed.resize(packedSize);
  auto bigEndian = [](std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 8), static_cast<char>(v)};
  };
  std::string file = "\x89PNG\r\n\x1a\n";
  // A PNG chunk is its data length, then the type and data, then a CRC-32 over type and data, with
  // all numbers big-endian.
  auto chunk = [&](const std::string& type, const std::string& data) {
    const std::string body = type + data;
    file += bigEndian(static_cast<std::uint32_t>(data.size())) + body +
            bigEndian(static_cast<std::uint32_t>(
                crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
  };
  // Bit depth 8 and colour type 2 (RGB), followed by compression, filter and interlace methods 0.
  chunk("IHDR", bigEndian(w) + bigEndian(h) + std::string{8, 2, 0, 0, 0});
  // For an RGB picture, tRNS holds three 16-bit samples, so each key byte follows a zero high
  // byte.
  chunk("tRNS", std::string{0, static_cast<char>(key[0]), 0, static_cast<char>(key[1]), 0,
                            static_cast<char>(key[2])});
  chunk("IDAT", packed);
  chunk("IEND", "");
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << file;
}

// A picture of random pixels saved from a surface of the given format (a palette of random colours
// for an indexed one), as PNG or, by the file's extension, BMP.
void writeNoisePicture(const std::filesystem::path& path, int w, int h, Uint32 format,
                       std::uint32_t seed) {
  std::mt19937 random(seed);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, SDL_BITSPERPIXEL(format), format);
  ASSERT_NE(s, nullptr) << SDL_GetError();
  auto* bytes = static_cast<std::uint8_t*>(s->pixels);
  // All pitch * h bytes are random, row padding included.
  for (int i = 0; i < s->pitch * h; ++i) bytes[i] = static_cast<std::uint8_t>(random());
  // An indexed surface gets a random opaque colour for each palette entry.
  if (s->format->palette != nullptr) {
    for (int i = 0; i < s->format->palette->ncolors; ++i) {
      s->format->palette->colors[i] = {static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                                       static_cast<Uint8>(random()), 255};
    }
  }
  std::filesystem::create_directories(path.parent_path());
  const int saved =
      path.extension() == ".bmp" ? SDL_SaveBMP(s, path.c_str()) : IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  ASSERT_EQ(saved, 0) << SDL_GetError();
}

// A frame holds exactly what SDL's whole-picture conversion to ARGB8888 makes of the decoded
// picture, whatever form it decodes to: also a picture large enough to be converted band by band
// with each converted band of it given back, a palette, and a colour key made transparent.
TEST_F(LoadAnimageTest, FrameIsSdlsConversionOfThePictureWhateverItDecodesTo) {
  struct Case {
    const char* name;
    int w, h;
    Uint32 saved;    // the surface written to the file
    Uint32 decoded;  // what SDL_image makes of the file
    bool keyed;
  };
  const Case cases[] = {
      // 6 MB decoded: converted in bands, and given back in blocks as the bands are converted.
      {"large.png", 2000, 1000, SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_RGB24, false},
      {"alpha.png", 61, 17, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, false},
      // Rows padded to four bytes, so the pitch is not three times the width.
      {"odd.bmp", 33, 9, SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_BGR24, false},
      {"same.bmp", 16, 40, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888, false},
      {"palette.png", 20, 70, SDL_PIXELFORMAT_INDEX8, SDL_PIXELFORMAT_INDEX8, false},
      {"keyed.png", 20, 70, SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_RGB24, true},
  };
  // The seed grows with each case, so each picture's noise differs.
  std::uint32_t seed = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = animages() / c.name;
    if (c.keyed) {
      writeKeyedPng(file, c.w, c.h, ++seed, {10, 200, 30});
    } else {
      writeNoisePicture(file, c.w, c.h, c.saved, ++seed);
    }
    // The expected bytes come from decoding with SDL_image, converting the whole picture to
    // ARGB8888 with SDL and copying it with surface32topixels; loadFrame must give the same bytes.
    SDL_Surface* decoded = IMG_Load(file.c_str());
    ASSERT_NE(decoded, nullptr) << IMG_GetError();
    // Checking the decoded format and the colour key makes sure each case reaches the form it
    // names.
    EXPECT_EQ(SDL_GetPixelFormatName(decoded->format->format), SDL_GetPixelFormatName(c.decoded));
    EXPECT_EQ(SDL_HasColorKey(decoded), c.keyed);
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    ASSERT_NE(converted, nullptr) << SDL_GetError();
    std::vector<std::uint8_t> expected(static_cast<size_t>(c.w * c.h * 4));
    surface32topixels(converted, expected);
    SDL_FreeSurface(converted);

    const auto frame = loadFrame(file.string());
    ASSERT_TRUE(frame) << frame.error().Message();
    EXPECT_EQ(frame->width, c.w);
    EXPECT_EQ(frame->height, c.h);
    EXPECT_TRUE(std::ranges::equal(frame->pixels, expected));
  }
}

// Timing: the frame and fraction shown at a tick.
struct TimingCase {
  std::int64_t frames;
  double rate;
  std::int64_t start;
  std::int64_t repeats;
  std::int64_t tick;
  std::int64_t curr;
  double fract;
};

class TimingTest : public testing::TestWithParam<TimingCase> {};

TEST_P(TimingTest, SyncPlacesTheAnimationInItsCycle) {
  const TimingCase c = GetParam();
  Animage a;
  EngineProbe::frames(a).resize(static_cast<size_t>(c.frames));
  a.Run(c.rate, c.start, c.repeats);
  EngineProbe::sync(a, c.tick);
  EXPECT_EQ(EngineProbe::curr(a), c.curr);
  EXPECT_NEAR(EngineProbe::fract(a), c.fract, 1e-9);
}

// The cases fit position = (tick - start) / 1000 * rate * (frames - 1), taken modulo frames. With
// 4 frames at rate 0.5, tick 1000 gives 1.5 (frame 1, fract 0.5), tick 2500 gives 3.75, and tick
// 3000 gives 4.5, which wraps to frame 0 with 0.5. With repeats r of 0 or more, the animation
// holds on the last frame once (r + 1) / rate seconds have passed: 2000 ms for r 0 and 4000 ms for
// r 1. With -1 it loops on.
INSTANTIATE_TEST_SUITE_P(
    Cycles, TimingTest,
    testing::Values(TimingCase{4, 0.5, 0, -1, 1000, 1, 0.5},
                    TimingCase{4, 0.5, 0, -1, 1999, 2, 0.9985},
                    TimingCase{4, 0.5, 0, -1, 2000, 3, 0}, TimingCase{4, 0.5, 0, 0, 2000, 3, 0},
                    TimingCase{4, 0.5, 0, 0, 9000, 3, 0}, TimingCase{4, 0.5, 0, -1, 2500, 3, 0.75},
                    TimingCase{4, 0.5, 0, -1, 3000, 0, 0.5},
                    TimingCase{4, 0.5, 0, 1, 3999, 1, 0.9985}, TimingCase{4, 0.5, 0, 1, 4000, 3, 0},
                    TimingCase{5, 0.2, 0, -1, 5000, 4, 0}, TimingCase{5, 0.2, 0, -1, 6250, 0, 0},
                    // The start counts: 1000 ms after a start at 7000.
                    TimingCase{4, 0.5, 7000, -1, 8000, 1, 0.5},
                    // Before its start an animation waits on its first frame.
                    TimingCase{4, 0.5, 7000, -1, 6000, 0, 0},
                    // Still images and single frames never move.
                    TimingCase{4, 0, 0, -1, 5000, 0, 0}, TimingCase{1, 1, 0, -1, 5000, 0, 0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Timing, RunRestartsOnTheFirstFrame) {
  Animage a;
  EngineProbe::frames(a).resize(4);
  a.Run(0.5, 0, -1);
  EngineProbe::sync(a, 2500);
  // Run after a sync sets curr and fract back to 0 and takes the new rate, start and repeats.
  a.Run(2, 3000, 4);
  EXPECT_EQ(EngineProbe::curr(a), 0);
  EXPECT_EQ(EngineProbe::fract(a), 0);
  EXPECT_EQ(EngineProbe::rate(a), 2);
  EXPECT_EQ(EngineProbe::start(a), 3000);
  EXPECT_EQ(EngineProbe::repeats(a), 4);
}

// Blending one pixel of a frame onto one pixel of a buffer.
struct BlendCase {
  const char* name;
  Bgra src;
  Bgra dst;
  Bgra expected;
};

class BlendTest : public testing::TestWithParam<BlendCase> {};

TEST_P(BlendTest, FramePixelIsBlendedWithWeight256MinusAlpha) {
  const BlendCase c = GetParam();
  const Frame f = makeFrame(1, 1, [&](std::int64_t, std::int64_t) { return c.src; });
  std::vector<std::uint8_t> buf(c.dst.begin(), c.dst.end());
  // The cases fit out = (src * a + dst * (256 - a)) >> 8 for each colour, with the buffer's alpha
  // byte left as it was. Opaque white over black gives 255 * 255 >> 8 = 254, and half alpha gives
  // (200 * 128 + 100 * 128) >> 8 = 150.
  putFrame(f, buf, 1, 1, 0, 0, false);
  EXPECT_EQ(bgraAt(buf, 1, 0, 0), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, BlendTest,
    testing::Values(
        BlendCase{"OpaqueWhiteOverBlack", {255, 255, 255, 255}, {0, 0, 0, 0}, {254, 254, 254, 0}},
        BlendCase{"TransparentLeavesBuffer", {255, 255, 255, 0}, {1, 2, 3, 4}, {1, 2, 3, 4}},
        BlendCase{"HalfAlpha", {200, 100, 0, 128}, {100, 100, 255, 9}, {150, 100, 127, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

// Where a frame lands in a buffer: frame pixel (fx, fy) goes to (fx + dx, fy + dy).
struct PlaceCase {
  const char* name;
  std::int64_t fw, fh;
  std::int64_t x, y;
  bool centred;
  std::int64_t dx, dy;
};

class PlacementTest : public testing::TestWithParam<PlaceCase> {
 protected:
  static constexpr std::int64_t kBufW = 120, kBufH = 40;

  // Every frame pixel is opaque and names its own column and row.
  static Frame numbered(std::int64_t w, std::int64_t h) {
    // Each pixel's blue and green are its column and row plus one, and it is opaque, so its place
    // in the buffer shows where it came from.
    return makeFrame(w, h, [](std::int64_t x, std::int64_t y) {
      return Bgra{static_cast<std::uint8_t>(x + 1), static_cast<std::uint8_t>(y + 1), 255, 255};
    });
  }

  static void expectPlaced(const PlaceCase& c, std::span<std::uint8_t> buf) {
    for (std::int64_t y = 0; y < kBufH; ++y) {
      for (std::int64_t x = 0; x < kBufW; ++x) {
        const std::int64_t fx = x - c.dx, fy = y - c.dy;
        const bool covered = fx >= 0 && fx < c.fw && fy >= 0 && fy < c.fh;
        // Opaque blending scales each colour by 255 / 256: the marks become ((fx + 1) * 255) >> 8,
        // red 255 becomes 254, and the buffer's alpha 0 is kept.
        const Bgra expected = covered
                                  ? Bgra{static_cast<std::uint8_t>(((fx + 1) * 255) >> 8),
                                         static_cast<std::uint8_t>(((fy + 1) * 255) >> 8), 254, 0}
                                  : Bgra{0, 0, 0, 0};
        ASSERT_EQ(bgraAt(buf, kBufW, x, y), expected) << "buffer " << x << "," << y;
      }
    }
  }
};

TEST_P(PlacementTest, PutFrameClipsToTheBuffer) {
  const PlaceCase c = GetParam();
  std::vector<std::uint8_t> buf(kBufW * kBufH * 4, 0);
  putFrame(numbered(c.fw, c.fh), buf, kBufW, kBufH, c.x, c.y, c.centred);
  expectPlaced(c, buf);
}

TEST_P(PlacementTest, PutFrameMixClipsLikePutFrame) {
  const PlaceCase c = GetParam();
  std::vector<std::uint8_t> buf(kBufW * kBufH * 4, 0);
  const Frame f = numbered(c.fw, c.fh);
  // Mixing a frame with itself gives back the same pixels for any weight, here 77, so only the
  // placement is under test.
  putFrameMix(f, f, 77, buf, kBufW, kBufH, c.x, c.y, c.centred);
  expectPlaced(c, buf);
}

INSTANTIATE_TEST_SUITE_P(
    Clipping, PlacementTest,
    testing::Values(PlaceCase{"Inside", 5, 3, 7, 9, false, 7, 9},
                    PlaceCase{"CutOnTheLeft", 100, 3, -10, 0, false, -10, 0},
                    PlaceCase{"CentredOddWidthAtZero", 101, 3, 0, 5, true, -50, 4},
                    PlaceCase{"CentredEven", 6, 4, 20, 20, true, 17, 18},
                    PlaceCase{"CutRightAndBottom", 10, 10, 115, 35, false, 115, 35},
                    PlaceCase{"LargerThanTheBuffer", 130, 50, -4, -6, false, -4, -6},
                    PlaceCase{"JustOutsideRight", 5, 5, 120, 0, false, 120, 0},
                    PlaceCase{"JustOutsideTop", 5, 5, 0, -5, false, 0, -5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameMix, MixesColoursAndAlphaBeforeBlending) {
  const Frame f1 = makeFrame(1, 1, [](std::int64_t, std::int64_t) {
    return Bgra{200, 0, 10, 255};
  });
  const Frame f2 = makeFrame(1, 1, [](std::int64_t, std::int64_t) { return Bgra{100, 0, 30, 55}; });
  std::vector<std::uint8_t> buf{0, 100, 0, 33};
  putFrameMix(f1, f2, 128, buf, 1, 1, 0, 0, false);
  // am = 155; colours 150, 0, 20; then blended over 0, 100, 0 with weight 101 for the buffer.
  EXPECT_EQ(bgraAt(buf, 1, 0, 0), (Bgra{90, 39, 12, 33}));
}

TEST(FrameMix, NoFractionDrawsExactlyTheCurrentFrame) {
  const Frame f1 = makeFrame(4, 3, [](std::int64_t x, std::int64_t y) {
    return Bgra{static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(60 * y), 90,
                static_cast<std::uint8_t>(50 * x + 20 * y)};
  });
  const Frame f2 = makeFrame(4, 3, [](std::int64_t, std::int64_t) { return Bgra{9, 9, 9, 255}; });
  std::vector<std::uint8_t> plain(6 * 5 * 4, 70), mixed(6 * 5 * 4, 70);
  putFrame(f1, plain, 6, 5, 1, 1, false);
  // Weight 0 must give byte for byte what putFrame draws, even where alpha varies from pixel to
  // pixel.
  putFrameMix(f1, f2, 0, mixed, 6, 5, 1, 1, false);
  EXPECT_EQ(mixed, plain);
}

TEST(FrameMix, LastFrameMixesIntoTheFirst) {
  Animage a;
  EngineProbe::frames(a).push_back(makeFrame(1, 1, [](std::int64_t, std::int64_t) {
    return Bgra{0, 0, 0, 255};
  }));
  EngineProbe::frames(a).push_back(makeFrame(1, 1, [](std::int64_t, std::int64_t) {
    return Bgra{255, 0, 0, 255};
  }));
  EngineProbe::curr(a) = 1;
  EngineProbe::fract(a) = 0.5;
  std::vector<std::uint8_t> buf(4, 0);
  EngineProbe::put(a, buf, 1, 1, 0, 0, true, false);
  // Frame 1 (blue 255) half mixed with frame 0 (blue 0): 127, blended opaque: 126.
  EXPECT_EQ(buf[0], 126);
}

TEST(FrameMix, SingleFrameWithMixDrawsThatFrame) {
  Animage a;
  EngineProbe::frames(a).push_back(makeFrame(2, 2, [](std::int64_t x, std::int64_t) {
    return Bgra{static_cast<std::uint8_t>(100 + x), 50, 0, 200};
  }));
  EngineProbe::fract(a) = 0.75;
  std::vector<std::uint8_t> plain(16, 30), mixed(16, 30);
  EngineProbe::put(a, plain, 2, 2, 0, 0, false, false);
  // With only one frame, asking for a mix at fract 0.75 draws the same as no mix.
  EngineProbe::put(a, mixed, 2, 2, 0, 0, true, false);
  EXPECT_EQ(mixed, plain);
}

TEST(DrawAnimage, UsesCentredScreenCoordinates) {
  auto v = makeBufferContext(20, 10);
  auto a = std::make_shared<Animage>();
  EngineProbe::frames(*a).push_back(makeFrame(1, 1, [](std::int64_t, std::int64_t) {
    return Bgra{255, 255, 255, 255};
  }));
  // Screen coordinates are measured from the centre, so on a 20 by 10 buffer (-3, 2) lands at (7,
  // 7).
  v->DrawAnimage(a, -3, 2, false, false);
  EXPECT_EQ(bgraAt(EngineProbe::pixels(*v), 20, 7, 7), (Bgra{254, 254, 254, 0}));
  // A null image is passed to show that the call accepts one.
  v->DrawAnimage(nullptr, 0, 0, false, false);
}

TEST(DrawAnimage, DrawLockStopsScreenDrawingButNotPanoramaPainting) {
  auto v = makeBufferContext(20, 10, true);
  auto a = std::make_shared<Animage>();
  EngineProbe::frames(*a).push_back(makeFrame(2, 2, [](std::int64_t, std::int64_t) {
    return Bgra{255, 255, 255, 255};
  }));
  // After LockDraw, DrawAnimage leaves the screen untouched, while PanAnimage still paints at
  // panorama (10, 20), so frame pixel (1, 1) lands at (11, 21).
  v->LockDraw();
  v->DrawAnimage(a, 0, 0, false, true);
  EXPECT_EQ(EngineProbe::pixels(*v), std::vector<std::uint8_t>(20 * 10 * 4, 0));
  v->PanAnimage(a, 10, 20, false);
  EXPECT_EQ(bgraAt(EngineProbe::panorama(*v), kPanWidth, 11, 21), (Bgra{254, 254, 254, 0}));
  v->PanAnimage(nullptr, 0, 0, false);
}

TEST(PanAnimage, PositionsAtTheEndsOf64BitsDrawNothingAndStayInTheBuffers) {
  // A piece file may hold any 64-bit position; centring, the screen offset and the clipping must
  // not overflow on them.
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  const std::int64_t far[] = {kMin, kMin + 1, kMin / 2, kMax / 2, kMax - 1, kMax};
  auto v = makeBufferContext(20, 10, true);
  auto a = std::make_shared<Animage>();
  for (int i = 0; i < 2; ++i) {
    EngineProbe::frames(*a).push_back(makeFrame(7, 5, [](std::int64_t, std::int64_t) {
      return Bgra{255, 255, 255, 255};
    }));
  }
  // Two frames and fract 0.5 make the mixed drawing path run as well.
  EngineProbe::fract(*a) = 0.5;
  const auto blankScreen = EngineProbe::pixels(*v), blankPanorama = EngineProbe::panorama(*v);
  // Each position is tried as x and as y, drawn both ways, mixed and not, centred and not, and
  // none of these may touch either buffer.
  for (const std::int64_t x : far) {
    for (const std::int64_t y : {std::int64_t{0}, x}) {
      SCOPED_TRACE(std::to_string(x) + " " + std::to_string(y));
      for (const bool mix : {false, true}) {
        v->PanAnimage(a, x, y, mix);
        v->PanAnimage(a, y, x, mix);
        for (const bool centred : {false, true}) {
          v->DrawAnimage(a, x, y, mix, centred);
          v->DrawAnimage(a, y, x, mix, centred);
        }
      }
      ASSERT_TRUE(EngineProbe::pixels(*v) == blankScreen);
      ASSERT_TRUE(EngineProbe::panorama(*v) == blankPanorama);
    }
  }
}

TEST(PanAnimage, StopsAtTheSeamWithoutWrapping) {
  auto v = makeBufferContext(4, 4, true);
  auto a = std::make_shared<Animage>();
  EngineProbe::frames(*a).push_back(makeFrame(200, 3, [](std::int64_t, std::int64_t) {
    return Bgra{255, 255, 255, 255};
  }));
  // The 200-pixel frame at x 4000 is cut where the panorama ends. 96 columns are painted on row
  // 2046, so kPanWidth is 4096. Nothing wraps to column 0, nor to row 0.
  v->PanAnimage(a, 4000, 2046, false);
  std::int64_t painted = 0;
  for (std::int64_t x = 0; x < kPanWidth; ++x)
    painted += bgraAt(EngineProbe::panorama(*v), kPanWidth, x, 2046)[0] != 0;
  EXPECT_EQ(painted, 96);
  EXPECT_EQ(bgraAt(EngineProbe::panorama(*v), kPanWidth, 4095, 2047)[0], 254);
  EXPECT_EQ(bgraAt(EngineProbe::panorama(*v), kPanWidth, 0, 2046)[0], 0);
  EXPECT_EQ(bgraAt(EngineProbe::panorama(*v), kPanWidth, 4000, 0)[0], 0);
}

}  // namespace
}  // namespace talvinor::video

/*
 * Builds, in a fresh temporary folder, the files the play framework reads at start: a config,
 * copies of one system font, solid cursor and item pictures, a chequered panorama, a page sheet
 * and two language files. Every picture goes through writePng, which fills an SDL surface pixel by
 * pixel from a colour callback and saves it as PNG, even under a .webp name. CursorColour and
 * ItemColour give the fills, so tests can work out the colour they expect on screen.
 * SharedGameFolder hands one such folder to the tests that only read it.
 */
#include "support/game_folder.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <stdexcept>

namespace talvinor::test {

namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

constexpr std::array<const char*, 8> kFontNames = {
    "dejavumonob.ttf", "sansation.ttf",  "lato.ttf",        "hack.ttf",
    "play.ttf",        "droidserif.ttf", "philosopher.ttf", "alice.ttf"};

constexpr std::array<const char*, 12> kCursorNames = {"def",   "look",   "zone",    "talk",
                                                      "read",  "hand",   "take",    "use",
                                                      "useon", "zoomin", "zoomout", "exit"};

constexpr std::array<const char*, 7> kItemNames = {
    "bluejug", "globe", "rodent", "rodentinglobe", "rodglbpaint", "stonehead", "vase"};

// Writes a w x h picture whose pixels colour(x, y) gives (0xRRGGBB), opaque, as PNG.
template <class Colour>
void writePng(const std::filesystem::path& file, int w, int h, Colour colour) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) throw std::runtime_error(SDL_GetError());
  for (int y = 0; y < h; ++y) {
    // Rows are reached through pitch, which may be more than w * 4 bytes.
    auto* row =
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    // The top byte is forced to 0xff, so every pixel is opaque whatever the callback returns.
    for (int x = 0; x < w; ++x) row[x] = 0xff000000u | colour(x, y);
  }
  const int saved = IMG_SavePNG(s, file.c_str());
  // The surface is freed before a failed save throws, so neither path leaks it.
  SDL_FreeSurface(s);
  if (saved != 0) throw std::runtime_error(IMG_GetError());
}

}  // namespace

std::uint32_t GameFolder::CursorColour(int shape) {
  // Each shape moves red up by 16 and green down by 16: shape 0 gives 0x28e6c8, and shape 11 gives
  // 0xd836c8.
  return static_cast<std::uint32_t>(((40 + 16 * shape) << 16) | ((230 - 16 * shape) << 8) | 200);
}

std::uint32_t GameFolder::ItemColour(int index) {
  // Index 6 ("vase") gives red 80, green 210 and blue 90, which is 0x50d25a.
  return static_cast<std::uint32_t>(((200 - 20 * index) << 16) | ((60 + 25 * index) << 8) | 90);
}

GameFolder::GameFolder() {
  Write("config.json", R"({"AppWindowName": "test", "XRes": 320, "YRes": 200, "PanFOV": 90,
    "FullScr": false, "FullScrDesk": false, "VSync": false, "Framerate": 0,
    "MousePanSensit": 1, "LeftHand": false, "Mute": true, "VolSound": 100, "VolVoice": 100,
    "VolMusic": 100, "Lang": "en"})");
  std::filesystem::create_directories(Path() / "fonts");
  for (const char* name : kFontNames) {
    // copy_file fails if the target already exists, but the folder is fresh, so each name is new.
    std::filesystem::copy_file(kSystemFont, Path() / "fonts" / name);
  }
  for (int shape = 0; shape < static_cast<int>(kCursorNames.size()); ++shape) {
    const std::uint32_t colour = CursorColour(shape);
    writePng(Path() / "animages/cursors" / (std::string(kCursorNames[shape]) + ".png"), 16, 16,
             [colour](int, int) { return colour; });
  }
  // Squares of 256 texels whose colour changes across and down, with a white horizon, so that
  // every direction of the view looks different.
  writePng(Path() / "animages/planesph/planesph.webp", 4096, 2048, [](int x, int y) {
    // Rows 1023 and 1024 are the two middle rows of the 2048.
    if (y == 1023 || y == 1024) return 0xffffffu;
    const auto cx = static_cast<std::uint32_t>(x / 256);
    const auto cy = static_cast<std::uint32_t>(y / 256);
    // Neighbouring squares take turns being 60 brighter or not. At x 300, y 100 the square is (1,
    // 0), and its sum is odd, so the pixel is 0x0e0086.
    const std::uint32_t light = ((cx + cy) % 2 == 0) ? 60u : 0u;
    return ((cx * 14 + light) << 16) | ((cy * 24 + light) << 8) | (140u - cx * 6);
  });
  // The pictures the inventory and the book load at every location start: each item a square
  // of its own colour, the page a plain sheet.
  for (std::size_t i = 0; i < kItemNames.size(); ++i) {
    const std::uint32_t colour = ItemColour(static_cast<int>(i));
    writePng(Path() / "animages/items" / (std::string(kItemNames[i]) + ".png"), 72, 72,
             [colour](int, int) { return colour; });
  }
  writePng(Path() / "animages/master/paperpage.webp", kPageWidth, kPageHeight,
           [](int, int) { return kPageColour; });
  Write("langs/en/items.json", R"([["globe", "Globe"], ["vase", "Vase"]])");
  Write("langs/en/sponge.json", R"([["well", "Colour well"]])");
}

const GameFolder& SharedGameFolder() {
  // A function-local static is built once, on the first call, and its folder stays until the
  // program exits.
  static const GameFolder folder;
  return folder;
}

}  // namespace talvinor::test

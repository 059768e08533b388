// A piece file: its position read, then the piece drawn on a small screen and stamped into the
// panorama, where the position decides which pixels are copied.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include "core/video/pan.hpp"
#include "core/video/video.hpp"
#include "core/world/world.hpp"
#include "folder.hpp"
#include "support/engine_probe.hpp"

namespace {

using talvinor::test::EngineProbe;

// A renderer with its buffers but no window, and a small half-transparent picture.
talvinor::video::Context& renderer() {
  static talvinor::video::Context* v = [] {
    auto* made = new talvinor::video::Context();
    EngineProbe::width(*made) = 64;
    EngineProbe::height(*made) = 40;
    EngineProbe::pixels(*made).assign(64 * 40 * 4, 0);
    EngineProbe::panorama(*made) = talvinor::video::initPanorama();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr) std::abort();
    SDL_FillRect(s, nullptr, 0x80c08040);
    talvinor::fuzz::WriteFile("animages/fz/img.png", "");
    if (IMG_SavePNG(s, "animages/fz/img.png") != 0) std::abort();
    SDL_FreeSurface(s);
    return made;
  }();
  return *v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  talvinor::fuzz::EnterScratchFolder();
  talvinor::video::Context& v = renderer();
  talvinor::fuzz::WriteFile("pieces/fz/piece", talvinor::fuzz::Bytes(data, size));
  talvinor::world::Context world = talvinor::world::Init();
  const auto piece = world.LoadPiece(v, "fz", "piece", "img.png");
  if (piece) {
    for (const bool mix : {false, true}) {
      world.DrawPiece(v, *piece, mix);
      world.PanPiece(v, *piece, mix);
    }
  }
  world.Clean();
  v.Clean();
  return 0;
}

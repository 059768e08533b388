// Pieces and zones, and where the cursor points in the panorama.
#include "core/core.hpp"
#include "core/dir.hpp"

namespace talvinor::core {

// The scene's pieces and zones are loaded through World, with the renderer passed along for
// pieces.
Result<world::ZoneRef> Context::LoadZone(const std::string& name) { return World.LoadZone(name); }

Result<world::PieceRef> Context::LoadPiece(const std::string& loc, const std::string& piece,
                                           const std::string& image) {
  return World.LoadPiece(*Video, loc, piece, image);
}

// The run's start is the game clock's reading now, so its timing counts from this call.
void Context::RunPiece(const world::PieceRef& p, double rate, std::int64_t repeats) {
  p->Run(rate, GetTime(), repeats);
}

void Context::DrawPiece(const world::PieceRef& p, bool mix) { World.DrawPiece(*Video, p, mix); }

void Context::PanPiece(const world::PieceRef& p, bool mix) { World.PanPiece(*Video, p, mix); }

// The view direction's two angles, as dirToPan maps them to a panorama x and y; this is the point
// DirInZone tests.
std::pair<std::int64_t, std::int64_t> Context::DirXY() const {
  const auto [phi, theta] = Input.Dir();
  return dirToPan(phi, theta);
}

// Tests the mouse position, while DirInZone tests where the view points.
bool Context::PosInZone(const world::ZoneRef& z) const {
  const auto [x, y] = Input.MousePos();
  return z->Has(x, y);
}

bool Context::DirInZone(const world::ZoneRef& z) const {
  const auto [x, y] = DirXY();
  return z->Has(x, y);
}

}  // namespace talvinor::core

/*
 * Loads a piece and hands its drawing to the renderer. LoadPiece reads the piece file, takes its
 * first two numbers as the position and then loads the picture; any failed step returns its error
 * and registers nothing.
 */
#include "core/world/piece.hpp"

#include <memory>

#include "core/low/low.hpp"
#include "core/world/scan.hpp"
#include "core/world/world.hpp"

namespace talvinor::world {

void Piece::Run(double rate, std::int64_t start, std::int64_t repeats) {
  animage->Run(rate, start, repeats);
}

Result<PieceRef> Context::LoadPiece(video::Context& v, const std::string& location,
                                    const std::string& piece, const std::string& image) {
  const auto text = low::ReadFile("pieces/" + location + "/" + piece);
  if (!text) return std::unexpected(text.error());
  const auto pos = scanPiece(*text);
  if (!pos) return std::unexpected(pos.error());
  auto animage = v.LoadAnimage(location + "/" + image);
  if (!animage) return std::unexpected(animage.error());
  auto p = std::make_shared<Piece>(Piece{pos->x, pos->y, std::move(*animage)});
  // Kept in the location's list only so that Clean can drop it; the caller holds its own
  // reference.
  pieces.push_back(p);
  return p;
}

void Context::DrawPiece(video::Context& v, const PieceRef& p, bool mix) {
  // Not centred: the piece's position is its top-left corner.
  v.DrawAnimage(p->animage, p->x, p->y, mix, false);
}

void Context::PanPiece(video::Context& v, const PieceRef& p, bool mix) {
  v.PanAnimage(p->animage, p->x, p->y, mix);
}

}  // namespace talvinor::world

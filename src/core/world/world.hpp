#pragma once

#include <string>
#include <vector>

#include "core/error.hpp"
#include "core/video/video.hpp"
#include "core/world/piece.hpp"
#include "core/world/zone.hpp"

namespace talvinor::world {

// The pieces and zones of the running location. The masters that loaded them keep their own
// references; these lists only let Clean drop the whole location's objects at once.
class Context {
 public:
  std::vector<PieceRef> pieces;
  std::vector<ZoneRef> zones;

  // Reads "pieces/<location>/<piece>" for the position and loads the picture
  // "<location>/<image>" from the renderer's pictures. Two pieces may share one piece file.
  [[nodiscard]] Result<PieceRef> LoadPiece(video::Context& v, const std::string& location,
                                           const std::string& piece, const std::string& image);
  // The current frame on the screen, top-left corner at the piece's centred position.
  void DrawPiece(video::Context& v, const PieceRef& p, bool mix);
  // The current frame stamped into the panorama at the piece's panorama position.
  void PanPiece(video::Context& v, const PieceRef& p, bool mix);
  // Reads "zones/<name>". A file that opens never fails: an empty or unreadable text gives a
  // zone without rectangles.
  [[nodiscard]] Result<ZoneRef> LoadZone(const std::string& name);
  void Clean();
};

[[nodiscard]] Context Init();

}  // namespace talvinor::world

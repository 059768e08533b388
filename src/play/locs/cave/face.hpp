#pragma once

#include "core/video/animage.hpp"
#include "core/world/piece.hpp"
#include "core/world/zone.hpp"
#include "play/master/master.hpp"

namespace talvinor::cave {

struct Local;

// Flora, the face in the rock: her description, her conversation, the task she gives and the
// stone head she takes in exchange for the blue paint. Once the troop has the drawing she is
// gone from the panorama and no longer reacts.
class Facemaster final : public master::Master {
 public:
  void Do() override;

 private:
  [[nodiscard]] Error Prepare() override;
  void fixedlook();
  void clicked();
  void talk(Local& local);
  void passive(Local& local);
  void startTalk();
  void tellAllGeneral();

  world::PieceRef pface;
  world::ZoneRef zface;
  video::AnimageRef face_talk;
};

}  // namespace talvinor::cave

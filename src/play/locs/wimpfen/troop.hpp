#pragma once

#include "core/video/animage.hpp"
#include "core/world/piece.hpp"
#include "core/world/zone.hpp"
#include "play/master/master.hpp"

namespace talvinor::wimpfen {

// The troop of painters on the square: drawn and animated on every pass, described, called
// and talked to, and handed the painted globe, which makes them busy for good and opens the
// cave's way on.
class Troopmaster final : public master::Master {
 public:
  void Do() override;

 private:
  [[nodiscard]] Error Prepare() override;
  void doFixedlook();
  void doTalk();
  void doPassive();
  void clickWith(const std::string& item);
  void startTalk();

  world::PieceRef ptroop;
  world::ZoneRef ztroop;
  video::AnimageRef troop_talk;
};

}  // namespace talvinor::wimpfen

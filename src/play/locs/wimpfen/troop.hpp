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
  [[nodiscard]] Error Start(core::Context& c, state::States& s) override;
  void Do() override;
  void Stop() override {}

 private:
  void doFixedlook();
  void doTalk();
  void doPassive();
  void clickWith(const std::string& item);
  void startTalk();

  core::Context* ctx = nullptr;
  state::States* st = nullptr;
  world::PieceRef ptroop;
  world::ZoneRef ztroop;
  video::AnimageRef troop_talk;
};

}  // namespace talvinor::wimpfen

#pragma once

#include "core/world/zone.hpp"
#include "play/master/master.hpp"

namespace talvinor::toweroom {

// The book on the lectern: in fixed look it shows its label with the read cursor, describes
// itself on the secondary button and opens its seven pages on the primary one. It ignores the
// item in hand, which stays there.
class Bookmaster final : public master::Master {
 public:
  void Do() override;

 private:
  // Loads the book's zone; its error is returned.
  [[nodiscard]] Error Prepare() override;

  world::ZoneRef zbook;
};

}  // namespace talvinor::toweroom

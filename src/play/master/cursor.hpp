#pragma once

#include <array>
#include <string>

#include "core/video/animage.hpp"
#include "play/master/master.hpp"

namespace talvinor::master {

// In fixed look and in the inventory draws the pointer's shape and the hover label beside it;
// at the end of every pass resets the hover state that the masters before it fill in.
class Cursor final : public Master {
 public:
  // The pictures under "animages/", one per cursor shape, in shape order.
  static constexpr std::array<const char*, 12> kPictures = {
      "cursors/def.png",   "cursors/look.png",   "cursors/zone.png",    "cursors/talk.png",
      "cursors/read.png",  "cursors/hand.png",   "cursors/take.png",    "cursors/use.png",
      "cursors/useon.png", "cursors/zoomin.png", "cursors/zoomout.png", "cursors/exit.png"};

  void Do() override;

  // The hover label for this pass: the text of the item in hand and " + ", then the text of the
  // label under the pointer; empty when there is neither.
  [[nodiscard]] std::string Label() const;

 private:
  // Loads the twelve pictures; the first that fails is returned and nothing after it loads.
  [[nodiscard]] Error Prepare() override;
  void draw();

  // Indexed by the cursor shape.
  std::array<video::AnimageRef, 12> curs{};
};

}  // namespace talvinor::master

#pragma once

#include "core/video/animage.hpp"
#include "play/master/master.hpp"

namespace talvinor::master {

// The description box: the first queued description in a dark box at the screen centre. The
// secondary button dismisses it, the middle button all of them; when none is left the mode
// saved by the request returns and its done flag is raised.
class Describe final : public Master {
 public:
  void Do() override;

 private:
  void drawDescript();

  // The text shown; none when it must be built (and for an empty text, which has no image).
  video::AnimageRef txtimg;
};

}  // namespace talvinor::master

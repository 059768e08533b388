#pragma once

#include <array>
#include <vector>

#include "core/video/animage.hpp"
#include "play/master/master.hpp"

namespace talvinor::master {

// A conversation: the talker's portrait, its queued speeches one after the other, each in a box
// with its voice, then the player's numbered replies, highlighted with the wheel and chosen with
// the primary button. What was dismissed or chosen goes to Said; the dialogue itself is decided
// by the location's code, which also ends the conversation.
class Talk final : public Master {
 public:
  void Do() override;

 private:
  void doSpeech();
  void doTells();
  void buildTells();
  void drawTalkerPic();
  void drawTalkerSpeech();
  void drawTells();

  // The speech on the screen; none for a speech whose text is empty.
  video::AnimageRef speechImg;
  // The first speech has been built and voiced. Kept apart from speechImg so that a speech
  // without text is still shown (as an empty box) and voiced once.
  bool speechBuilt = false;
  // One image per reply in queue order: [0] in the normal colour, [1] highlighted.
  std::array<std::vector<video::AnimageRef>, 2> tellImgs;
};

}  // namespace talvinor::master

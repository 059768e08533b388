#pragma once

#include "core/audio/audio.hpp"
#include "core/video/animage.hpp"
#include "play/master/master.hpp"

namespace talvinor::master {

// The reading view: one page of a book, its text on the page picture. The wheel and the
// secondary button turn the pages, the middle button closes the book and gives back the mode
// it interrupted. Every page shown is announced by the page-turn sound.
class Book final : public Master {
 public:
  void Do() override;

 private:
  // Loads the page picture and the page-turn sound; either failure is returned.
  [[nodiscard]] Error Prepare() override;
  void drawPage();
  // The page shown changes or the book closes: the next shown page is built anew.
  void dropPage();

  video::AnimageRef backgr;
  // The text of the page shown; none for a page whose text is empty.
  video::AnimageRef txtimg;
  // The page shown has been built and announced. Kept apart from txtimg so that a page without
  // text sounds once, not on every pass.
  bool built = false;
  audio::SoundRef pageturn;
};

}  // namespace talvinor::master

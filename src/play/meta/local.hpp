#pragma once

#include <array>
#include <cstdint>

#include "core/audio/audio.hpp"
#include "core/error.hpp"
#include "core/video/animage.hpp"
#include "play/meta/saves.hpp"

namespace talvinor::meta {

// The record of one visit of "META", shared by the menu, help and save/load screens. Pictures
// and sounds that did not load stay empty: they are neither drawn nor heard.
class Local {
 public:
  SaveNames savenames;  // listed on entry; a save adds its slot
  video::AnimageRef backgr;
  video::AnimageRef title;
  std::array<audio::SoundRef, 2> cticks;
  std::int64_t itick = 0;     // the tick to play next
  audio::SoundRef wdrop;      // the menu opens a sub-screen
  audio::SoundRef wdrop_rev;  // a sub-screen goes back to the menu
  audio::SoundRef sonar;      // a name is being typed
  audio::SoundRef steam;      // a save succeeded
  audio::SoundRef zippo;      // a character typed
  audio::SoundRef zippo_rev;  // a character erased

  void Init();
  // Lists "saves" anew; the old list is gone even when the listing fails.
  [[nodiscard]] Error getSaveNames();
};

}  // namespace talvinor::meta

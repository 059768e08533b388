#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/core.hpp"
#include "play/meta/local.hpp"
#include "play/state/state.hpp"
#include "support/driver.hpp"
#include "support/files.hpp"
#include "support/linked_data.hpp"
#include "support/temp_dir.hpp"
#include "support/text_probe.hpp"

// What the tests of the meta screens share.
namespace talvinor::test {

inline constexpr std::uint32_t kFrameGrey = 0xf0f0f0;
inline constexpr std::int64_t kPass = 20;  // milliseconds: every pass presents a frame

// The game's own data folder seen through links, with an empty "saves" of its own, so the
// real texts, pictures and sounds are used and no real save is touched.
class MetaFolder {
 public:
  MetaFolder() {
    LinkData(dir_.Path(), {"saves"});
    std::filesystem::create_directory(dir_.Path() / "saves");
  }
  const std::filesystem::path& Path() const { return dir_.Path(); }
  void Write(const std::filesystem::path& relative, const std::string& content) const {
    dir_.Write(relative, content);
  }
  // An empty "saves" again, for the next case run by the same driver.
  void ClearSaves() const {
    std::filesystem::remove_all(dir_.Path() / "saves");
    std::filesystem::create_directory(dir_.Path() / "saves");
  }

 private:
  test::TempDir dir_;
};

inline meta::Local& local(Driver& d) {
  meta::Local* record = d.St().Local.As<meta::Local>();
  if (record == nullptr) throw std::runtime_error("no META record");
  return *record;
}

// Whether the pixel is a frame of that grey (blending leaves a rounding step).
inline bool isGrey(std::uint32_t pixel, std::uint32_t grey) { return ColoursNear(pixel, grey); }

// Whether a one-pixel outline of that grey runs round the rectangle from (left, top) to (right,
// bottom), centred coordinates, both included: its corners are grey, and its top and left sides
// reach no further.
inline bool Outlined(const Driver& d, std::int64_t left, std::int64_t top, std::int64_t right,
                     std::int64_t bottom, std::uint32_t grey) {
  const auto at = [&](std::int64_t x, std::int64_t y) { return isGrey(d.Pixel(x, y), grey); };
  return at(left, top) && at(right, top) && at(left, bottom) && at(right, bottom) &&
         !at(left - 1, top) && !at(right + 1, top) && !at(left, top - 1) && !at(left, bottom + 1);
}

// How many fully covered pixels of a text in the given grey miss their place (TextMisses).
inline int TextMisses(Driver& d, video::Font font, const std::string& text, std::int64_t left,
                      std::int64_t top, std::uint32_t grey) {
  return TextMisses(d, font, text, left, top, grey * 0x010101, 2);
}

// The same for a text centred on (x, y), as the menu items and the title are.
inline int CentredTextMisses(Driver& d, video::Font font, const std::string& text, std::int64_t x,
                             std::int64_t y, std::uint32_t grey) {
  const video::StrImage ref = d.Ctx().MakeStrImage(font, text, false, 0, 255, 255, 255);
  return TextMisses(d, font, text, x - ref.w / 2, y - ref.h / 2, grey);
}

// A game left for the menu from the cave, or the menu entered after the intro.
inline void enterFrom(Driver& d, const std::string& previous) {
  state::Playstate& ps = d.St().Playstate;
  ps = state::Playstate{};
  if (previous != "INTRO") {
    ps.Begin();
    ps.Begun = true;
    ps.CaveVisited = true;
    ps.Items = {"rodent", "bluejug"};
  }
  ps.PrevLoc = previous;
  ps.Loc = "META";
  ps.NextLoc.clear();
}

}  // namespace talvinor::test

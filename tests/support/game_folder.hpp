#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/temp_dir.hpp"

namespace talvinor::test {

// A working folder with what the play framework reads, made by the tests themselves:
// "config.json" (a small window, no frame-rate limit, muted), the nine font files (one system
// font copied under the nine names), the twelve cursor pictures (16 x 16, each filled with the
// colour CursorColour gives for its shape), a stand-in panorama "planesph/planesph.webp" (a
// PNG under that name), the seven item pictures (72 x 72, each filled with ItemColour of its place
// in the inventory's list), the book's page picture (a plain sheet), and the language files
// "items.json" and "sponge.json".
class GameFolder {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 200;
  static constexpr int kPageWidth = 200;
  static constexpr int kPageHeight = 150;
  static constexpr std::uint32_t kPageColour = 0xe8dcb8;

  GameFolder();

  const std::filesystem::path& Path() const { return dir_.Path(); }
  // Writes or replaces a file in the folder.
  void Write(const std::filesystem::path& relative, const std::string& content) const {
    dir_.Write(relative, content);
  }
  void Remove(const std::filesystem::path& relative) const {
    std::filesystem::remove(dir_.Path() / relative);
  }

  // The colour of the cursor picture of a shape, as 0xRRGGBB.
  static std::uint32_t CursorColour(int shape);
  // The colour of an item's picture, by its place in "bluejug", "globe", "rodent",
  // "rodentinglobe", "rodglbpaint", "stonehead", "vase".
  static std::uint32_t ItemColour(int index);

 private:
  TempDir dir_;
};

// One folder for the tests that only read it, made on first use.
const GameFolder& SharedGameFolder();

}  // namespace talvinor::test

#pragma once

#include <filesystem>
#include <string_view>

#include "support/temp_dir.hpp"

namespace talvinor::test {

// The game's real data folder seen through a working folder of the tests' own: every entry is a
// link into the built data, with settings for a w x h window that draws on every pass, and the
// square's music and loops guaranteed (a quiet tone stands in for any the data lacks yet), since
// the location cannot start without its loops.
class WimpfenFolder {
 public:
  explicit WimpfenFolder(int w = 1280, int h = 720);
  const std::filesystem::path& Path() const { return dir_.Path(); }
  // Takes a file of the data out of this folder only.
  void Remove(const std::filesystem::path& relative) const;
  // Puts a file of this folder's own in place of the data's.
  void Replace(const std::filesystem::path& relative, std::string_view content) const;

 private:
  TempDir dir_;
};

}  // namespace talvinor::test

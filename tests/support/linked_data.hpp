#pragma once

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace talvinor::test {

// Fills a folder with links to every entry of the made data folder but those named in `own`,
// which the caller makes for itself: the game then reads the real content, and whatever it
// writes there leaves the data folder as it is.
inline void LinkData(const std::filesystem::path& dir,
                     std::initializer_list<std::string_view> own) {
  for (const auto& entry : std::filesystem::directory_iterator(TALVINOR_DATA_DIR)) {
    const std::string name = entry.path().filename().string();
    if (std::find(own.begin(), own.end(), name) != own.end()) continue;
    std::filesystem::create_symlink(entry.path(), dir / name);
  }
}

}  // namespace talvinor::test

#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace talvinor::bench {

inline constexpr std::int64_t kWidth = 1920;
inline constexpr std::int64_t kHeight = 1080;

// A working folder for one run of the game: links to the data folder's entries, its own settings
// for a width x height screen and an empty "saves"; removed with the object.
class GameFolder {
 public:
  explicit GameFolder(std::int64_t width = kWidth, std::int64_t height = kHeight) {
    char pattern[] = "/tmp/talvinor-bench-XXXXXX";
    path_ = mkdtemp(pattern);
    for (const std::filesystem::directory_entry& e :
         std::filesystem::directory_iterator(TALVINOR_DATA_DIR)) {
      const std::string name = e.path().filename();
      if (name != "config.json" && name != "saves")
        std::filesystem::create_directory_symlink(e, path_ / name);
    }
    std::filesystem::create_directory(path_ / "saves");
    std::ofstream(path_ / "config.json")
        << "{\"AppWindowName\":\"Talvinor\",\"XRes\":" << width << ",\"YRes\":" << height
        << ",\"PanFOV\":90,\"Framerate\":60,\"MousePanSensit\":0.3,\"Mute\":true,\"Lang\":\"en\"}";
  }
  ~GameFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace talvinor::bench

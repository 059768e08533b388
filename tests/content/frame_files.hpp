#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace talvinor::test {

// The files of a picture name in a data folder, as the game finds them: the picture file, else
// the numbered frames of its folder ("0001", "0002", ... with the picture's extension).
inline std::vector<std::filesystem::path> FrameFiles(const std::filesystem::path& data,
                                                     const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path file = data / "animages" / name;
  if (fs::is_regular_file(file)) return {file};
  std::vector<fs::path> files;
  const fs::path folder = data / "animages" / fs::path(name).replace_extension();
  for (int i = 1;; ++i) {
    char frame[16];
    std::snprintf(frame, sizeof frame, "%04d", i);
    const fs::path path = folder / (frame + fs::path(name).extension().string());
    if (!fs::is_regular_file(path)) break;
    files.push_back(path);
  }
  return files;
}

}  // namespace talvinor::test

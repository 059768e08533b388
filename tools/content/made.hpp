#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace talvinor::content {

// A picture the tool wrote, for the contact sheet: its label and its path below the data
// folder (a frame folder is listed by its last frame).
struct MadePicture {
  std::string label;
  std::filesystem::path path;
};

using Made = std::vector<MadePicture>;

// Pictures are looked up by the game below this folder of the data folder.
inline const std::filesystem::path kPictureDir = "animages";

}  // namespace talvinor::content

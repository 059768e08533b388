#include "wimpfen_folder.hpp"

#include <string>
#include <vector>

#include "content/sound/ogg.hpp"
#include "support/linked_data.hpp"

namespace talvinor::test {

namespace fs = std::filesystem;

namespace {

// Makes `to` a real folder whose entries link to those of `from`.
void mirror(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  if (!fs::is_directory(from)) return;
  for (const auto& entry : fs::directory_iterator(from)) {
    fs::create_symlink(entry.path(), to / entry.path().filename());
  }
}

// Below `root`, whose folders link into `data`, makes the linked folders on the way to a file
// real ones, so the file can be changed without touching the data.
void ownFolders(const fs::path& data, const fs::path& root, const fs::path& relative) {
  fs::path at;
  for (const fs::path& part : relative.parent_path()) {
    at /= part;
    if (fs::is_symlink(root / at)) fs::remove(root / at);
    if (!fs::exists(root / at)) mirror(data / at, root / at);
  }
}

// Makes sure the sound exists: a missing one becomes one second of a quiet tone.
void ensureSound(const fs::path& data, const fs::path& root, const fs::path& relative) {
  ownFolders(data, root, relative);
  if (fs::exists(root / relative)) return;
  std::vector<float> samples(44100, 0.1f);
  for (std::size_t i = 0; i < samples.size(); i += 2) samples[i] = -0.1f;
  (void)content::sound::WriteOgg(root / relative, samples, 1, 44100);
}

}  // namespace

WimpfenFolder::WimpfenFolder(int w, int h) {
  const fs::path data = TALVINOR_DATA_DIR;
  LinkData(Path(), {"config.json", "saves"});
  dir_.Write("config.json", R"({"AppWindowName": "test", "XRes": )" + std::to_string(w) +
                                R"(, "YRes": )" + std::to_string(h) + R"(, "PanFOV": 90,
    "FullScr": false, "FullScrDesk": false, "VSync": false, "Framerate": 0,
    "MousePanSensit": 0.3, "LeftHand": false, "Mute": false, "VolSound": 100, "VolVoice": 100,
    "VolMusic": 100, "Lang": "en"})");
  for (const char* sound : {"sounds/loops/crowd.ogg", "sounds/loops/skool_yard2.ogg",
                            "musics/sonata_k132.ogg", "musics/galimathias.ogg"}) {
    ensureSound(data, Path(), sound);
  }
}

void WimpfenFolder::Remove(const fs::path& relative) const {
  ownFolders(TALVINOR_DATA_DIR, Path(), relative);
  fs::remove(Path() / relative);
}

void WimpfenFolder::Replace(const fs::path& relative, std::string_view content) const {
  Remove(relative);  // the link, not the data's file it points to
  dir_.Write(relative, content);
}

}  // namespace talvinor::test

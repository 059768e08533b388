// talvinor_content <data-dir> [contact-sheet.png]
// Writes the game's generated content into the data folder: fonts, cursors, item pictures,
// the book page, the pictures of the intro, menu and credits, the sounds and music, and the
// voices spoken from the English dialogue texts of the copied data folder. Hand-written texts
// and settings are copied in by scripts/make-content.sh.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "content/contact_sheet.hpp"
#include "content/cursors.hpp"
#include "content/fonts.hpp"
#include "content/items.hpp"
#include "content/pictures.hpp"
#include "content/scene/scenes.hpp"
#include "content/sound/catalog.hpp"
#include "content/voice/voices.hpp"

using namespace talvinor;
using namespace talvinor::content;

namespace {

// Runs one step and reports how long it took.
Error timed(const char* what, const std::function<Error()>& step) {
  const auto start = std::chrono::steady_clock::now();
  Error err = step();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - start)
                      .count();
  std::printf("  %-10s %6lld ms%s\n", what, static_cast<long long>(ms), err ? "  FAILED" : "");
  return err;
}

// Adds the pictures a maker wrote to the list for the contact sheet.
std::function<Error()> collect(Made& all, Result<Made> (*maker)(const std::filesystem::path&),
                               const std::filesystem::path& dataDir) {
  return [&all, maker, dataDir]() -> Error {
    Result<Made> made = maker(dataDir);
    if (!made) return made.error();
    all.insert(all.end(), made->begin(), made->end());
    return {};
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s <data-dir> [contact-sheet.png]\n", argv[0]);
    return 2;
  }
  // One line per step as it ends, also when the output is a pipe or a log file.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const std::filesystem::path dataDir = argv[1];
  Made made;
  const std::pair<const char*, std::function<Error()>> steps[] = {
      {"fonts", [&] { return CopyFonts(dataDir); }},
      {"cursors", collect(made, MakeCursors, dataDir)},
      {"items", collect(made, MakeItems, dataDir)},
      {"book", collect(made, MakeBookPage, dataDir)},
      {"meta", collect(made, MakeMetaPictures, dataDir)},
      {"logos", collect(made, MakeLogos, dataDir)},
      {"scenes", [&] { return scene::MakeScenes(dataDir); }},
      {"sounds", [&] { return sound::MakeSounds(dataDir); }},
      {"voices", [&] { return voice::MakeVoices(dataDir, dataDir / "langs" / "en"); }},
  };
  for (const auto& [what, step] : steps) {
    if (Error err = timed(what, step)) {
      std::fprintf(stderr, "Error: %s\n", err.Message().c_str());
      return 1;
    }
  }
  if (argc == 3) {
    if (Error err = timed("sheet", [&] { return WriteContactSheet(dataDir, made, argv[2]); })) {
      std::fprintf(stderr, "Error: %s\n", err.Message().c_str());
      return 1;
    }
  }
  return 0;
}

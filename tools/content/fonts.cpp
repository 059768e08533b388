#include "content/fonts.hpp"

#include <fstream>
#include <sstream>
#include <string>

namespace talvinor::content {

namespace {

// Each face is chosen for its use in the game; all are under free licences (see the copied
// licence texts).
constexpr FontSource kFonts[] = {
    // telemetry overlay: a bold monospace that stays readable over any picture
    {"dejavumonob.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",
     "/usr/share/doc/fonts-dejavu-core/copyright"},
    // intro lines: a rounded geometric face, calm and a little dreamy
    {"sansation.ttf", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
     "/usr/share/doc/fonts-comfortaa/copyright"},
    // main menu and save slots: a clean humanist sans, semibold to stand on the background
    {"lato.ttf", "/usr/share/fonts/truetype/lato/Lato-Semibold.ttf",
     "/usr/share/doc/fonts-lato/copyright"},
    // help and credits: an even monospace for plain columns of text
    {"hack.ttf", "/usr/share/fonts/truetype/hack/Hack-Regular.ttf",
     "/usr/share/doc/fonts-hack/copyright"},
    // hover label at the pointer: a compact, sturdy sans at small size
    {"play.ttf", "/usr/share/fonts/truetype/open-sans/OpenSans-Semibold.ttf",
     "/usr/share/doc/fonts-open-sans/copyright", "/usr/share/common-licenses/Apache-2.0"},
    // descriptions: a serif drawn for screens, clear at 13 points
    {"droidserif.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
     "/usr/share/doc/fonts-dejavu-core/copyright"},
    // speeches and replies: a soft italic that reads like a voice
    {"philosopher.ttf", "/usr/share/fonts/truetype/lato/Lato-MediumItalic.ttf",
     "/usr/share/doc/fonts-lato/copyright"},
    // book pages: an old-style book face for the paper page
    {"alice.ttf", "/usr/share/fonts/truetype/ebgaramond/EBGaramond12-Regular.ttf",
     "/usr/share/doc/fonts-ebgaramond-extra/copyright"},
};

Result<std::string> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail("Cannot read " + path.string() + " (is its font package installed?)");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Error writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) return Error("Cannot write " + path.string());
  return {};
}

}  // namespace

std::span<const FontSource> GameFonts() { return kFonts; }

Error CopyFonts(const std::filesystem::path& dataDir) {
  const std::filesystem::path dir = dataDir / "fonts";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return Error("Cannot create folder " + dir.string() + ": " + ec.message());
  for (const FontSource& font : kFonts) {
    Result<std::string> face = readFile(font.file);
    if (!face) return face.error();
    if (Error err = writeFile(dir / font.name, *face)) return err;
    std::string licence;
    for (const char* part : {font.licence, font.extraLicence}) {
      if (part == nullptr) continue;
      Result<std::string> text = readFile(part);
      if (!text) return text.error();
      licence += *text;
    }
    if (Error err = writeFile(dir / (std::string(font.name) + ".licence.txt"), licence)) {
      return err;
    }
  }
  return {};
}

}  // namespace talvinor::content

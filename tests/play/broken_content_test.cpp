// The game over a copy of its data folder with one file removed, cut in half or filled with
// garbage: each case plays the place or screen that reads the file through the real location
// loop and ends either as if nothing were wrong (the file is optional) or with the one error
// that ends the program. Nothing may crash or hang, and the saved games stay as they were.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <random>
#include <sstream>
#include <string>

#include "core/core.hpp"
#include "core/pack/pack.hpp"
#include "play/font.hpp"
#include "play/locs/panorama_aim.hpp"
#include "play/locs/wimpfen/wimpfen_folder.hpp"
#include "play/play.hpp"
#include "play/state/state.hpp"
#include "support/driver.hpp"

namespace talvinor {
namespace {

namespace fs = std::filesystem;
using test::Driver;
using test::Script;

constexpr std::int64_t kFrame = 20;

enum class Damage { Removed, Halved, Garbage };

// Where the game is played until the damaged file has been read.
enum class Scene {
  Fonts,   // the fonts, loaded before the first location
  Sponge,  // the sponge, entered from the menu
  Talk,    // the cave, where Flora is asked to talk
  Help,    // the menu of a game in progress, then its help screen
  Load,    // the menu of a game in progress, then loading slot 1
};

struct Case {
  const char* file;  // relative to the data folder
  Damage damage;
  Scene scene;
  const char* error;  // the error that ends the program; "" when the damage is ignored
};

const char* const kDamageNames[] = {"Removed", "Halved", "Garbage"};

// How a failing case is shown: "fonts/lato.ttf Halved".
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.file << " " << kDamageNames[static_cast<int>(c.damage)];
}

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Bytes from 0x80 up: no digit, blank or newline, and not UTF-8.
std::string garbage(std::size_t size) {
  std::mt19937 engine(12);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(0x80 | (engine() & 0x7f));
  return bytes;
}

// Every file below "saves" with its bytes and mode.
std::map<std::string, std::string> savesContent(const fs::path& dir) {
  std::map<std::string, std::string> content;
  for (const auto& entry : fs::recursive_directory_iterator(dir / "saves")) {
    struct stat info {};
    ::stat(entry.path().c_str(), &info);
    const std::string mode = std::to_string(info.st_mode) + " ";
    content[fs::relative(entry.path(), dir).string()] =
        mode + (entry.is_regular_file() ? readBytes(entry.path()) : "");
  }
  return content;
}

// The game's data seen through links, with slot 1 saved in the cave and one file damaged.
class BrokenFolder {
 public:
  BrokenFolder(const std::string& file, Damage damage) : data_(320, 200) {
    writeSlot();
    const std::string original = readBytes(Path() / file);
    data_.Remove(file);
    if (damage == Damage::Halved) write(file, original.substr(0, original.size() / 2));
    if (damage == Damage::Garbage) write(file, garbage(std::max<std::size_t>(original.size(), 64)));
  }
  const fs::path& Path() const { return data_.Path(); }

 private:
  void write(const std::string& file, const std::string& bytes) const {
    std::ofstream(Path() / file, std::ios::binary) << bytes;
  }
  void writeSlot() const {
    fs::create_directories(Path() / "saves/1");
    write("saves/1/name", "cave\n");
    write("saves/1/orient", "150 -30");
    const auto packed =
        pack::Pack(R"({"Begun":true,"PrevLoc":"cave","Loc":"META","NextLoc":"","Terminate":false,)"
                   R"("Items":["globe","vase","rodent"],"CaveVisited":true})");
    write("saves/1/playstate.jzn", packed.value_or(""));
  }

  test::WimpfenFolder data_;
};

// The progress as the loop finds it on entering the scene, and the input that reads the file;
// the last pass notes the location it runs in.
Script enter(Scene scene, Driver& d, std::string& last) {
  state::Playstate& ps = d.St().Playstate;
  ps = state::Playstate{};
  ps.Begin();
  ps.Begun = true;
  ps.CaveVisited = true;
  ps.PrevLoc = "META";
  Script s;
  switch (scene) {
    case Scene::Fonts:
    case Scene::Sponge:
      ps.Loc = "sponge";
      break;
    case Scene::Talk:
      ps.Loc = "cave";
      s.Pass().Advance(600);  // past the cross-fade into the cave
      s.Pass().Advance(kFrame).Key(SDL_SCANCODE_TAB).After([&d] {
        test::AimAt(d.Ctx(), "cave/rembr_flora");
      });
      s.Pass().Advance(kFrame);
      s.Pass().Advance(kFrame).Click(0);
      s.Pass().Advance(kFrame).After([&d] { EXPECT_EQ(d.St().Control.Mode, state::ModeTalk); });
      break;
    case Scene::Help:
      ps.Loc = "META";
      ps.PrevLoc = "cave";
      s.Pass().Advance(kFrame);
      s.Pass().Advance(kFrame).Key(SDL_SCANCODE_H).Key(SDL_SCANCODE_RETURN);
      break;
    case Scene::Load:
      ps.Loc = "META";
      ps.PrevLoc = "cave";
      s.Pass().Advance(kFrame);
      s.Pass().Advance(kFrame).Key(SDL_SCANCODE_L).Key(SDL_SCANCODE_RETURN);
      s.Pass().Advance(kFrame).Key(SDL_SCANCODE_RETURN);  // slot 1
      break;
  }
  for (int i = 0; i < 10; ++i) s.Pass().Advance(kFrame);
  s.Pass().Advance(kFrame).After([&d, &last] { last = d.St().Playstate.Loc; });
  return s;
}

// Where a scene has got to when its input ran out without an error.
const char* reached(Scene scene) {
  switch (scene) {
    case Scene::Help:
      return "META";
    case Scene::Talk:
    case Scene::Load:
      return "cave";
    default:
      return "sponge";
  }
}

class BrokenContent : public testing::TestWithParam<Case> {};

TEST_P(BrokenContent, EndsAsTheGameSaysWithTheSavesUntouched) {
  const Case c = GetParam();
  const BrokenFolder folder(c.file, c.damage);
  const auto saves = savesContent(folder.Path());
  Error err;
  std::string loc;
  {
    Driver d(folder.Path(), Driver::Fonts::Skip);
    err = font::LoadFonts(d.Ctx());
    if (!err) {
      err = d.RunLoop(enter(c.scene, d, loc), play::Locations());
      EXPECT_EQ(d.RanOut(), !err) << "the game ended by itself";
    }
  }
  EXPECT_EQ(err.Message(), c.error);
  if (!err) {
    EXPECT_EQ(loc, reached(c.scene));
  }
  EXPECT_EQ(savesContent(folder.Path()), saves);
}

// "fonts/lato.ttf" halved: fonts_lato_ttf_Halved.
std::string caseName(const testing::TestParamInfo<Case>& info) {
  std::string name = info.param.file;
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name + "_" + kDamageNames[static_cast<int>(info.param.damage)];
}

constexpr Damage kRemoved = Damage::Removed, kHalved = Damage::Halved, kGarbage = Damage::Garbage;

INSTANTIATE_TEST_SUITE_P(
    OneFile, BrokenContent,
    testing::Values(
        // The panorama of a place is optional: the last one painted stays.
        Case{"animages/sponge/mengersponge.webp", kRemoved, Scene::Sponge, ""},
        Case{"animages/sponge/mengersponge.webp", kHalved, Scene::Sponge, ""},
        Case{"animages/sponge/mengersponge.webp", kGarbage, Scene::Sponge, ""},
        // A frame that does not load ends the frame list; without the first there are none.
        Case{"animages/sponge/colorwell/0001.webp", kRemoved, Scene::Sponge, ""},
        Case{"animages/sponge/colorwell/0003.webp", kHalved, Scene::Sponge, ""},
        Case{"animages/sponge/colorwell/0003.webp", kGarbage, Scene::Sponge, ""},
        // The well's piece and zone are needed; the exits' zones are not.
        Case{"pieces/sponge/colorwell", kRemoved, Scene::Sponge,
             "open pieces/sponge/colorwell: No such file or directory"},
        Case{"pieces/sponge/colorwell", kHalved, Scene::Sponge, "Cannot read x and y fields!"},
        Case{"pieces/sponge/colorwell", kGarbage, Scene::Sponge, "Cannot read x and y fields!"},
        Case{"zones/sponge/colorwell", kRemoved, Scene::Sponge,
             "open zones/sponge/colorwell: No such file or directory"},
        Case{"zones/sponge/colorwell", kHalved, Scene::Sponge, ""},
        Case{"zones/sponge/colorwell", kGarbage, Scene::Sponge, ""},
        Case{"zones/sponge/exit_cave", kRemoved, Scene::Sponge, ""},
        // The place's own sound loop and music are optional; the book's page turn is not.
        Case{"sounds/loops/windloop.ogg", kRemoved, Scene::Sponge, ""},
        Case{"sounds/loops/windloop.ogg", kHalved, Scene::Sponge, ""},
        Case{"sounds/loops/windloop.ogg", kGarbage, Scene::Sponge, ""},
        Case{"sounds/master/pageturn.ogg", kRemoved, Scene::Sponge, "Mix_LoadWAV_RW with NULL src"},
        Case{"sounds/master/pageturn.ogg", kGarbage, Scene::Sponge, "Unrecognized audio format"},
        Case{"musics/danses.ogg", kRemoved, Scene::Sponge, ""},
        Case{"musics/danses.ogg", kHalved, Scene::Sponge, ""},
        Case{"musics/danses.ogg", kGarbage, Scene::Sponge, ""},
        // A voice that does not play leaves the speech silent.
        Case{"voices/en/flora/speak_flora_greet1.ogg", kRemoved, Scene::Talk, ""},
        Case{"voices/en/flora/speak_flora_greet1.ogg", kHalved, Scene::Talk, ""},
        Case{"voices/en/flora/speak_flora_greet1.ogg", kGarbage, Scene::Talk, ""},
        // Language files and fonts are needed.
        Case{"langs/en/sponge.json", kRemoved, Scene::Sponge, "Cannot read json file sponge.json"},
        Case{"langs/en/sponge.json", kHalved, Scene::Sponge,
             "Cannot unmarshal json data from sponge.json"},
        Case{"langs/en/sponge.json", kGarbage, Scene::Sponge,
             "Cannot unmarshal json data from sponge.json"},
        Case{"langs/en/items.json", kGarbage, Scene::Sponge,
             "Cannot unmarshal json data from items.json"},
        Case{"fonts/lato.ttf", kRemoved, Scene::Fonts, "Couldn't open fonts/lato.ttf"},
        // The font library opens a font cut in half: it reads the tables when it needs them.
        Case{"fonts/lato.ttf", kHalved, Scene::Fonts, ""},
        Case{"fonts/lato.ttf", kGarbage, Scene::Fonts, "Couldn't load font file"},
        // The help text is needed; whatever lines it holds are shown.
        Case{"langs/en/help.txt", kRemoved, Scene::Help,
             "open langs/en/help.txt: No such file or directory"},
        Case{"langs/en/help.txt", kHalved, Scene::Help, ""},
        Case{"langs/en/help.txt", kGarbage, Scene::Help, ""},
        // A slot that cannot be listed or loaded ends the game; it is never repaired.
        Case{"saves/1/name", kRemoved, Scene::Load, "open saves/1/name: No such file or directory"},
        Case{"saves/1/name", kHalved, Scene::Load, "EOF"},
        Case{"saves/1/name", kGarbage, Scene::Load, "EOF"},
        Case{"saves/1/orient", kRemoved, Scene::Load,
             "open saves/1/orient: No such file or directory"},
        Case{"saves/1/orient", kHalved, Scene::Load, "saves/1/orient: not two numbers"},
        Case{"saves/1/orient", kGarbage, Scene::Load, "saves/1/orient: not two numbers"},
        Case{"saves/1/playstate.jzn", kRemoved, Scene::Load,
             "open saves/1/playstate.jzn: No such file or directory"},
        Case{"saves/1/playstate.jzn", kHalved, Scene::Load, "zlib: unexpected end of stream"},
        Case{"saves/1/playstate.jzn", kGarbage, Scene::Load, "zlib: incorrect header check"}),
    caseName);

}  // namespace
}  // namespace talvinor

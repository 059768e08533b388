// The game over a copy of its data folder with one file removed, cut in half, filled with
// garbage, or replaced by what the game must not read whole (a link to an endless device, a pipe
// that nobody writes, a file far larger than any of its kind): each case plays the place or
// screen that reads the file through the real location loop and ends either as if nothing were
// wrong (the file is optional) or with the one error that ends the program. Nothing may crash or
// hang, and the saved games stay as they were.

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
#include <string>
#include <utility>
#include <vector>

#include "core/core.hpp"
#include "core/pack/pack.hpp"
#include "play/font.hpp"
#include "play/locs/panorama_aim.hpp"
#include "play/locs/wimpfen/wimpfen_folder.hpp"
#include "play/play.hpp"
#include "play/state/state.hpp"
#include "support/driver.hpp"
#include "support/files.hpp"

namespace talvinor {
namespace {

namespace fs = std::filesystem;
using test::Driver;
using test::kFrame;
using test::Script;

enum class Damage { Removed, Halved, Garbage, Endless, Pipe, Huge };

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
  std::string error;  // the error that ends the program; "" when the damage is ignored
};

const char* const kDamageNames[] = {"Removed", "Halved", "Garbage", "Endless", "Pipe", "Huge"};

// Larger than the bound of every kind of file the game reads.
constexpr std::uintmax_t kHugeBytes = std::uintmax_t{1} << 30;

// How a failing case is shown: "fonts/lato.ttf Halved".
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.file << " " << kDamageNames[static_cast<int>(c.damage)];
}

// Bytes from 0x80 up: no digit, blank or newline, and not UTF-8.
std::string garbage(std::size_t size) {
  std::mt19937 engine(12);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(0x80 | (engine() & 0x7f));
  return bytes;
}

// Every file below "saves" with its mode and its bytes; a huge one with its size and the time it
// was last written instead.
std::map<std::string, std::string> savesContent(const fs::path& dir) {
  std::map<std::string, std::string> content;
  for (const auto& entry : fs::recursive_directory_iterator(dir / "saves")) {
    struct stat info {};
    ::stat(entry.path().c_str(), &info);
    std::string& seen = content[fs::relative(entry.path(), dir).string()];
    seen = std::to_string(info.st_mode) + " ";
    if (!entry.is_regular_file()) continue;
    seen += static_cast<std::uintmax_t>(info.st_size) < kHugeBytes
                ? test::ReadFile(entry.path())
                : std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec) + "." +
                      std::to_string(info.st_mtim.tv_nsec);
  }
  return content;
}

// The game's data seen through links, with slot 1 saved in the cave and one file damaged.
class BrokenFolder {
 public:
  BrokenFolder(const std::string& file, Damage damage) : data_(320, 200) {
    writeSlot();
    const std::string original = test::ReadFile(Path() / file);
    data_.Remove(file);
    if (damage == Damage::Halved) write(file, original.substr(0, original.size() / 2));
    if (damage == Damage::Garbage) write(file, garbage(std::max<std::size_t>(original.size(), 64)));
    if (damage == Damage::Endless) fs::create_symlink("/dev/zero", Path() / file);
    if (damage == Damage::Pipe) ::mkfifo((Path() / file).c_str(), 0600);
    if (damage == Damage::Huge) {
      write(file, "");
      fs::resize_file(Path() / file, kHugeBytes);  // a sparse file: nothing is written
    }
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
    case Scene::Load:
      ps.Loc = "META";
      ps.PrevLoc = "cave";
      s.Pass().Advance(kFrame);
      s.Pass()
          .Advance(kFrame)
          .Key(scene == Scene::Help ? SDL_SCANCODE_H : SDL_SCANCODE_L)
          .Key(SDL_SCANCODE_RETURN);
      if (scene == Scene::Load) s.Pass().Advance(kFrame).Key(SDL_SCANCODE_RETURN);  // slot 1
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
      Script s = enter(c.scene, d, loc);
      // A file that ends the game ends it wherever the scene reads it.
      if (!c.error.empty()) s.MayEndEarly();
      err = d.RunLoop(std::move(s), play::Locations());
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
constexpr Damage kHuge = Damage::Huge;

// A file damaged in each of the three ways, with the error each ends with.
std::vector<Case> threeWays(const char* file, Scene scene, const char* removed, const char* halved,
                            const char* garbage) {
  return {{file, kRemoved, scene, removed},
          {file, kHalved, scene, halved},
          {file, kGarbage, scene, garbage}};
}

// A file replaced by a link to /dev/zero and by a pipe: the game must neither read the one whole
// nor wait on the other, and both end alike.
std::vector<Case> notRegular(const char* file, Scene scene, const std::string& error) {
  return {{file, Damage::Endless, scene, error}, {file, Damage::Pipe, scene, error}};
}

// How the game refuses to read a file that is not a regular one, or one too large for its kind.
std::string refused(const char* file) {
  return std::string("read ") + file + ": Not a regular file";
}
std::string tooLarge(const char* file) { return std::string("read ") + file + ": File too large"; }

std::vector<Case> allCases() {
  const std::vector<std::vector<Case>> groups = {
      // The panorama of a place is optional: the last one painted stays.
      threeWays("animages/sponge/mengersponge.webp", Scene::Sponge, "", "", ""),
      // A frame that does not load ends the frame list; without the first there are none.
      {{"animages/sponge/colorwell/0001.webp", kRemoved, Scene::Sponge, ""}},
      {{"animages/sponge/colorwell/0003.webp", kHalved, Scene::Sponge, ""},
       {"animages/sponge/colorwell/0003.webp", kGarbage, Scene::Sponge, ""}},
      // The well's piece and zone are needed; the exits' zones are not.
      threeWays("pieces/sponge/colorwell", Scene::Sponge,
                "open pieces/sponge/colorwell: No such file or directory",
                "Cannot read x and y fields!", "Cannot read x and y fields!"),
      threeWays("zones/sponge/colorwell", Scene::Sponge,
                "open zones/sponge/colorwell: No such file or directory", "", ""),
      {{"zones/sponge/exit_cave", kRemoved, Scene::Sponge, ""}},
      // The place's own sound loop and music are optional; the book's page turn is not.
      threeWays("sounds/loops/windloop.ogg", Scene::Sponge, "", "", ""),
      {{"sounds/master/pageturn.ogg", kRemoved, Scene::Sponge, "Mix_LoadWAV_RW with NULL src"},
       {"sounds/master/pageturn.ogg", kGarbage, Scene::Sponge, "Unrecognized audio format"}},
      threeWays("musics/danses.ogg", Scene::Sponge, "", "", ""),
      // A voice that does not play leaves the speech silent.
      threeWays("voices/en/flora/speak_flora_greet1.ogg", Scene::Talk, "", "", ""),
      // Language files and fonts are needed.
      threeWays("langs/en/sponge.json", Scene::Sponge, "Cannot read json file sponge.json",
                "Cannot unmarshal json data from sponge.json",
                "Cannot unmarshal json data from sponge.json"),
      {{"langs/en/items.json", kGarbage, Scene::Sponge,
        "Cannot unmarshal json data from items.json"}},
      // The font library opens a font cut in half: it reads the tables when it needs them.
      threeWays("fonts/lato.ttf", Scene::Fonts, "Couldn't open fonts/lato.ttf", "",
                "Couldn't load font file"),
      // The help text is needed; whatever lines it holds are shown.
      threeWays("langs/en/help.txt", Scene::Help,
                "open langs/en/help.txt: No such file or directory", "", ""),
      // A slot that cannot be listed or loaded ends the game; it is never repaired.
      threeWays("saves/1/name", Scene::Load, "open saves/1/name: No such file or directory", "EOF",
                "EOF"),
      threeWays("saves/1/orient", Scene::Load, "open saves/1/orient: No such file or directory",
                "saves/1/orient: not two numbers", "saves/1/orient: not two numbers"),
      threeWays("saves/1/playstate.jzn", Scene::Load,
                "open saves/1/playstate.jzn: No such file or directory",
                "zlib: unexpected end of stream", "zlib: incorrect header check"),
      // Each reader of the game against a file it must not read whole or wait on.
      notRegular("animages/sponge/mengersponge.webp", Scene::Sponge, ""),
      notRegular("pieces/sponge/colorwell", Scene::Sponge, refused("pieces/sponge/colorwell")),
      notRegular("zones/sponge/colorwell", Scene::Sponge, refused("zones/sponge/colorwell")),
      notRegular("sounds/master/pageturn.ogg", Scene::Sponge,
                 refused("sounds/master/pageturn.ogg")),
      notRegular("musics/danses.ogg", Scene::Sponge, ""),
      notRegular("voices/en/flora/speak_flora_greet1.ogg", Scene::Talk, ""),
      notRegular("langs/en/sponge.json", Scene::Sponge, "Cannot read json file sponge.json"),
      notRegular("fonts/lato.ttf", Scene::Fonts, refused("fonts/lato.ttf")),
      notRegular("langs/en/help.txt", Scene::Help, refused("langs/en/help.txt")),
      notRegular("saves/1/name", Scene::Load, refused("saves/1/name")),
      notRegular("saves/1/orient", Scene::Load, refused("saves/1/orient")),
      notRegular("saves/1/playstate.jzn", Scene::Load, refused("saves/1/playstate.jzn")),
      // A file beyond its bound is refused unread; a slot's name is read only as far as it may go.
      {{"animages/sponge/mengersponge.webp", kHuge, Scene::Sponge, ""},
       {"sounds/master/pageturn.ogg", kHuge, Scene::Sponge, tooLarge("sounds/master/pageturn.ogg")},
       {"langs/en/sponge.json", kHuge, Scene::Sponge, "Cannot read json file sponge.json"},
       {"fonts/lato.ttf", kHuge, Scene::Fonts, tooLarge("fonts/lato.ttf")},
       {"langs/en/help.txt", kHuge, Scene::Help, tooLarge("langs/en/help.txt")},
       {"saves/1/name", kHuge, Scene::Load, ""},
       {"saves/1/playstate.jzn", kHuge, Scene::Load, tooLarge("saves/1/playstate.jzn")}},
  };
  std::vector<Case> cases;
  for (const auto& group : groups) cases.insert(cases.end(), group.begin(), group.end());
  return cases;
}

INSTANTIATE_TEST_SUITE_P(OneFile, BrokenContent, testing::ValuesIn(allCases()), caseName);

}  // namespace
}  // namespace talvinor

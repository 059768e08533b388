/*
 * Tests of the META menu. Each test links the game's data into a MetaFolder, puts the play state
 * into the menu with enterFrom, queues passes of time and keys in a Script, and runs the location
 * through the Driver. Checks in After callbacks read the screen's pixels and the visit's local
 * record while the location runs. Checks after RunLocation read the play state it left. Most tests
 * share one folder and Driver across cases, so each case resets the play state, and the saves
 * where they matter, before it runs.
 */
#include "play/meta/meta.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/core.hpp"
#include "play/font.hpp"
#include "play/meta/local.hpp"
#include "play/meta/meta_folder.hpp"
#include "screen_probe.hpp"
#include "support/audio_probe.hpp"
#include "support/driver.hpp"
#include "support/engine_probe.hpp"

namespace talvinor {

using test::EngineProbe;
namespace {

namespace fs = std::filesystem;
using test::Driver;
using test::enterFrom;
using test::kFrameGrey;
using test::kPass;
using test::local;
using test::MetaFolder;
using test::Script;

// The menu item whose frame is drawn, read from the pixels at the frames' left edges.
std::string framedItem(Driver& d) {
  // The spacing between item rows is the menu font's height plus 8. Resume sits one step above the
  // centre, save, quit and load share the centre row 120 apart, and help and new sit one and two
  // steps below.
  const std::int64_t step = d.Ctx().FontHeight(font::FontMenu) + 8;
  struct Item {
    const char* name;
    std::int64_t x, y;
  };
  const Item items[] = {{"resume", 0, -step}, {"save", -120, 0}, {"quit", 0, 0},
                        {"load", 120, 0},     {"help", 0, step}, {"new", 0, 2 * step}};
  std::string framed;
  // The pixel 61 left of an item's centre is the left column of its frame, one outside its
  // 120-wide box. More than one framed item yields a "+"-joined string, so the comparison against
  // one name fails.
  for (const Item& item : items) {
    if (test::isGrey(d.Pixel(item.x - 61, item.y), kFrameGrey))
      framed += (framed.empty() ? "" : "+") + std::string(item.name);
  }
  return framed;
}

TEST(Menu, KeysMoveTheSelectionOnlyAlongAvailableItems) {
  using Keys = std::vector<std::vector<SDL_Scancode>>;  // one list per pass
  struct Case {
    const char* name;
    const char* previous;
    bool slots;
    Keys keys;
    const char* framed;
    // Each move of the selection flips itick. For "keypad twins": KP_2 to quit, KP_6 to load, KP_4
    // to quit, KP_4 to save, KP_6 to quit, KP_8 to resume makes six flips, parity 0. For "down the
    // cross": three downs reach new and the fourth finds no item below, so the parity is 1.
    std::int64_t ticks;  // parity: the tick to play next
  };
  const Case cases[] = {
      {"after the intro", "INTRO", false, {}, "quit", 0},
      {"unavailable hotkeys",
       "INTRO",
       false,
       {{SDL_SCANCODE_L, SDL_SCANCODE_R, SDL_SCANCODE_S}},
       "quit",
       0},
      {"no edge without a game or a slot",
       "INTRO",
       false,
       {{SDL_SCANCODE_UP}, {SDL_SCANCODE_RIGHT}, {SDL_SCANCODE_LEFT}},
       "quit",
       0},
      {"right to load", "INTRO", true, {{SDL_SCANCODE_RIGHT}}, "load", 1},
      {"from a game", "cave", false, {}, "resume", 0},
      {"hotkey of the selected item ticks", "cave", false, {{SDL_SCANCODE_R}}, "resume", 1},
      {"one step per pass", "cave", false, {{SDL_SCANCODE_DOWN}}, "quit", 1},
      {"down the cross",
       "cave",
       false,
       {{SDL_SCANCODE_DOWN}, {SDL_SCANCODE_DOWN}, {SDL_SCANCODE_DOWN}, {SDL_SCANCODE_DOWN}},
       "new",
       1},
      {"up the cross",
       "cave",
       false,
       {{SDL_SCANCODE_N}, {SDL_SCANCODE_UP}, {SDL_SCANCODE_UP}, {SDL_SCANCODE_UP}},
       "resume",
       0},
      {"right then left in one pass",
       "cave",
       false,
       {{SDL_SCANCODE_S}, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_LEFT}},
       "save",
       1},
      {"hotkeys in their order",
       "cave",
       true,
       {{SDL_SCANCODE_L, SDL_SCANCODE_H, SDL_SCANCODE_Q}},
       "load",
       1},
      {"keypad twins",
       "cave",
       true,
       {{SDL_SCANCODE_KP_2},
        {SDL_SCANCODE_KP_6},
        {SDL_SCANCODE_KP_4},
        {SDL_SCANCODE_KP_4},
        {SDL_SCANCODE_KP_6},
        {SDL_SCANCODE_KP_8}},
       "resume",
       0},
      {"escape does nothing", "cave", false, {{SDL_SCANCODE_ESCAPE}}, "resume", 0},
  };
  // One folder and Driver serve every case; the clearing and enterFrom below keep cases from
  // seeing each other's slots or progress.
  const MetaFolder folder;
  Driver d(folder.Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.ClearSaves();
    // A named slot makes load available, which lets RIGHT reach it in "right to load". Without
    // one, RIGHT stays on quit.
    if (c.slots) folder.Write("saves/1/name", "one\n");
    enterFrom(d, c.previous);
    Script s;
    // A first pass with no keys shows the menu, then each inner list of keys goes into a pass of
    // its own.
    s.Pass().Advance(kPass);
    for (const auto& pass : c.keys) {
      s.Pass().Advance(kPass);
      for (SDL_Scancode key : pass) s.Key(key);
    }
    // An extra pass after the last keys, so the frame read here is drawn after those keys were
    // handled.
    s.Pass().Advance(kPass).After([&] {
      EXPECT_EQ(framedItem(d), c.framed);
      EXPECT_EQ(local(d).itick, c.ticks);
    });
    // F10 ends the game, so RunLocation returns no error, the script is not used up and Terminate
    // is set.
    s.Pass().Key(SDL_SCANCODE_F10);
    ASSERT_FALSE(d.RunLocation(meta::Meta, s));
    EXPECT_FALSE(d.RanOut());
    EXPECT_TRUE(d.St().Playstate.Terminate);
  }
}

TEST(Menu, ActivatingAnItemEndsTheGameResumesItOrStartsANewOne) {
  struct Case {
    const char* name;
    const char* previous;
    std::vector<SDL_Scancode> keys;  // in one pass
    bool terminate;
    const char* loc;  // the location after META
    std::vector<std::string> items;
  };
  // Carried items are those enterFrom gives a game from the cave; fresh ones are what a new game
  // starts with.
  const std::vector<std::string> carried = {"rodent", "bluejug"};
  const std::vector<std::string> fresh = {"globe", "vase", "rodent"};
  const Case cases[] = {
      {"quit after the intro", "INTRO", {SDL_SCANCODE_RETURN}, true, "", {}},
      {"F10 from a game", "cave", {SDL_SCANCODE_F10, SDL_SCANCODE_RETURN}, true, "", carried},
      {"resume", "cave", {SDL_SCANCODE_RETURN}, false, "cave", carried},
      {"keypad enter resumes", "cave", {SDL_SCANCODE_KP_ENTER}, false, "cave", carried},
      {"quit from a game", "cave", {SDL_SCANCODE_Q, SDL_SCANCODE_RETURN}, true, "", carried},
      {"new game in one pass",
       "cave",
       {SDL_SCANCODE_N, SDL_SCANCODE_RETURN},
       false,
       "sponge",
       fresh},
      {"new game after the intro",
       "INTRO",
       {SDL_SCANCODE_N, SDL_SCANCODE_RETURN},
       false,
       "sponge",
       fresh},
  };
  const MetaFolder folder;
  Driver d(folder.Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enterFrom(d, c.previous);
    Script s;
    s.Pass().Advance(kPass);
    s.Pass().Advance(kPass);
    // All keys of a case go into one pass. "F10 from a game" shows F10 ending the game even with
    // RETURN in the same pass.
    for (SDL_Scancode key : c.keys) s.Key(key);
    ASSERT_FALSE(d.RunLocation(meta::Meta, s));
    EXPECT_FALSE(d.RanOut());
    const state::Playstate& ps = d.St().Playstate;
    EXPECT_EQ(ps.Terminate, c.terminate);
    EXPECT_EQ(ps.Items, c.items);
    if (!c.terminate) {
      EXPECT_EQ(ps.Loc, c.loc);
      // Resume leaves PrevLoc as META, while a new game starts with an empty one.
      EXPECT_EQ(ps.PrevLoc, std::string(c.loc) == "sponge" ? "" : "META");
    }
    if (std::string(c.loc) == "sponge") {  // the whole progress is new
      EXPECT_FALSE(ps.Begun);
      EXPECT_FALSE(ps.CaveVisited);
    }
  }
}

TEST(Menu, SubScreensComeBackToTheirOwnItem) {
  const MetaFolder folder;
  folder.Write("saves/2/name", "two\n");
  Driver d(folder.Path());
  enterFrom(d, "cave");
  Script s;
  s.Pass().Advance(kPass);
  // H selects help and RETURN opens its screen. Escape in the next pass returns, and one more pass
  // draws the menu again.
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_H).Key(SDL_SCANCODE_RETURN);
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_ESCAPE);  // the help screen goes back
  s.Pass().Advance(kPass);
  s.Pass().Advance(kPass).After([&] {
    EXPECT_EQ(framedItem(d), "help");
    // A channel other than -2 means the sound was played; going back from help plays wdrop, going
    // back from load plays wdrop_rev.
    EXPECT_NE(EngineProbe::channel(*local(d).wdrop), -2);  // played
  });
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_L).Key(SDL_SCANCODE_RETURN);
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_ESCAPE);  // the load screen goes back
  s.Pass().Advance(kPass);
  s.Pass().Advance(kPass).After([&] {
    EXPECT_EQ(framedItem(d), "load");
    EXPECT_NE(EngineProbe::channel(*local(d).wdrop_rev), -2);
  });
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_S).Key(SDL_SCANCODE_RETURN);
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_ESCAPE);
  s.Pass().Advance(kPass);
  s.Pass().Advance(kPass).After([&] { EXPECT_EQ(framedItem(d), "save"); });
  // R then RETURN resumes the game, ending the location with the location set back to cave.
  s.Pass().Key(SDL_SCANCODE_R).Key(SDL_SCANCODE_RETURN);
  ASSERT_FALSE(d.RunLocation(meta::Meta, s));
  EXPECT_FALSE(d.RanOut());
  EXPECT_EQ(d.St().Playstate.Loc, "cave");
}

TEST(Menu, ErrorsOfTheSlotListingEndTheLocation) {
  struct Case {
    const char* name;
    const char* file;  // written into the folder; nullptr: no "saves" at all
    const char* content;
    const char* error;
  };
  const Case cases[] = {
      {"no saves folder", nullptr, "", "open saves: No such file or directory"},
      {"an empty name", "saves/3/name", "\n", "Name of save 3 is empty!"},
      {"a stray file", "saves/notes", "x", "Save entry \"notes\" is not a slot number"},
  };
  const MetaFolder folder;
  Driver d(folder.Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.ClearSaves();
    if (c.file) {
      folder.Write(c.file, c.content);
    } else {
      // After ClearSaves the folder is empty, so this removes "saves" itself and listing fails to
      // open it.
      fs::remove(folder.Path() / "saves");
    }
    enterFrom(d, "INTRO");
    // An empty script suffices: the listing error ends the location before any pass is asked for.
    const Error err = d.RunLocation(meta::Meta, Script{});
    EXPECT_EQ(err.Message(), c.error);
    EXPECT_FALSE(d.RanOut());  // no menu was shown: its pass would have found the script used up
  }
}

// The sounds of the visit's record are the files of their names: sounds are kept by name for
// the location, so loading the name again gives the record's own. The first tick of a visit is
// the first of the two.
TEST(Menu, TheVisitsRecordHoldsTheScreensSounds) {
  const MetaFolder folder;
  Driver d(folder.Path());
  enterFrom(d, "cave");
  Script s;
  s.Pass().Advance(kPass).After([&] {
    const meta::Local& l = local(d);
    const std::pair<const char*, audio::SoundRef> sounds[] = {
        {"meta/ctick1", l.cticks[0]},    {"meta/ctick2", l.cticks[1]},   {"meta/wdrop", l.wdrop},
        {"meta/wdrop_rev", l.wdrop_rev}, {"meta/sonar", l.sonar},        {"meta/steam", l.steam},
        {"meta/zippo", l.zippo},         {"meta/zippo_rev", l.zippo_rev}};
    for (const auto& [name, sound] : sounds) {
      SCOPED_TRACE(name);
      ASSERT_TRUE(sound);
      // A second load by name must give the same reference as the record holds; a null record
      // sound fails the assertion above first.
      EXPECT_EQ(sound, d.Ctx().LoadSound(name).value_or(nullptr));
    }
  });
  // F10 only ends the run once the check has been made.
  s.Pass().Key(SDL_SCANCODE_F10);
  ASSERT_FALSE(d.RunLocation(meta::Meta, s));
}

TEST(Menu, Snapshot) {
  const MetaFolder folder;
  folder.Write("saves/1/name", "one\n");
  Driver d(folder.Path());
  enterFrom(d, "cave");
  Script s;
  s.Pass().Advance(kPass);
  s.Pass().Advance(kPass).After([&] {
    // The item places and frame rows below assume this 1280 by 720 screen.
    EXPECT_EQ(d.Ctx().VideoW(), 1280);
    EXPECT_EQ(d.Ctx().VideoH(), 720);
    // Every item's label centred on its place, the selected one framed.
    const std::int64_t step = d.Ctx().FontHeight(font::FontMenu) + 8;
    struct Item {
      const char* id;
      std::int64_t x, y;
    };
    const Item items[] = {{"meta_resume", 0, -step}, {"meta_save", -120, 0},
                          {"meta_quit", 0, 0},       {"meta_load", 120, 0},
                          {"meta_help", 0, step},    {"meta_new", 0, 2 * step}};
    for (const Item& item : items) {
      EXPECT_EQ(
          test::CentredTextMisses(d, font::FontMenu, d.Ctx().LangGet(item.id), item.x, item.y, 240),
          0)
          << item.id;
    }
    EXPECT_EQ(framedItem(d), "resume");
    // The frame runs round the item's box of 120 by the step, one pixel outside it.
    const std::int64_t frameTop = -step - step / 2 - 1, frameBottom = frameTop + step + 1;
    EXPECT_TRUE(test::Outlined(d, -61, frameTop, 60, frameBottom, kFrameGrey));
    // Above and below the framed rows: the menu's background, its title 200 pixels above the
    // centre and the labels with no box.
    const auto backgr = d.Ctx().LoadAnimage("meta/backgr_menu.png");
    const auto title = d.Ctx().LoadAnimage("meta/title.png");
    ASSERT_TRUE(backgr && title);
    test::ExpectedScreen screen(d);
    screen.Picture(**backgr, 0, 0);
    screen.Picture(**title, 0, -200);
    for (const Item& item : items) {
      const video::StrImage label =
          d.Ctx().MakeStrImage(font::FontMenu, d.Ctx().LangGet(item.id), false, 0, 255, 255, 255);
      // Every label is expected in frame grey at its centred place, the same as CentredTextMisses
      // uses above.
      screen.Text(label, item.x - label.w / 2, item.y - label.h / 2, 0, kFrameGrey);
    }
    const std::int64_t h = d.Ctx().VideoH();
    // The expected picture is compared only from the screen's top to the frame's top, and from
    // below the frame to the screen's bottom. The framed rows are checked by Outlined and the text
    // misses instead.
    EXPECT_EQ(screen.Misses(-h / 2, frameTop), 0);
    EXPECT_EQ(screen.Misses(frameBottom + 1, h - h / 2), 0);
    EXPECT_TRUE(test::MusicIs(d.Ctx(), "ethermood"));
    // The checked screen is kept under this name as a reference picture.
    d.Snapshot("meta_menu");
  });
  s.Pass().Key(SDL_SCANCODE_F10);
  ASSERT_FALSE(d.RunLocation(meta::Meta, s));
}

}  // namespace
}  // namespace talvinor

#include "play/meta/saveload.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/core.hpp"
#include "core/pack/pack.hpp"
#include "play/font.hpp"
#include "play/meta/local.hpp"
#include "play/meta/meta.hpp"
#include "play/meta/meta_folder.hpp"
#include "screen_probe.hpp"
#include "support/driver.hpp"
#include "support/engine_probe.hpp"
#include "support/file_size_limit.hpp"

namespace talvinor {

using test::EngineProbe;
namespace {

namespace fs = std::filesystem;
using test::Driver;
using test::enterFrom;
using test::isGrey;
using test::kFrameGrey;
using test::kPass;
using test::local;
using test::MetaFolder;
using test::ReadFile;
using test::Script;

constexpr std::uint32_t kDarkGrey = 0x707070;

std::int64_t fontHeight(Driver& d) { return d.Ctx().FontHeight(font::FontMenu); }
std::int64_t rowCount(Driver& d) { return (d.Ctx().VideoH() - 2 * fontHeight(d)) / fontHeight(d); }

// The vertical centre of row i, and the left edge of its box.
std::int64_t rowY(Driver& d, std::int64_t i) {
  return (i + 2) * fontHeight(d) - d.Ctx().VideoH() / 2 + 3;
}
std::int64_t rowLeft(Driver& d) { return 8 - d.Ctx().VideoW() / 2; }

// The colour at the left edge of row i's frame: grey when the row is selected.
std::uint32_t rowFrame(Driver& d, std::int64_t i) { return d.Pixel(rowLeft(d) - 1, rowY(d, i)); }
std::uint32_t titleFrame(Driver& d) { return d.Pixel(-61, fontHeight(d) - d.Ctx().VideoH() / 2); }
// Whether row i's frame in that grey runs round the row's box, one pixel outside it: the box is
// 16 pixels narrower than the screen and a line high.
bool rowOutlined(Driver& d, std::int64_t i, std::uint32_t grey) {
  const std::int64_t fh = fontHeight(d), top = rowY(d, i) - fh / 2 - 1;
  return test::Outlined(d, rowLeft(d) - 1, top, rowLeft(d) + d.Ctx().VideoW() - 16, top + fh + 1,
                        grey);
}
// The same for the title's frame, round its box of 120 pixels by a line, centred at the top.
bool titleOutlined(Driver& d) {
  const std::int64_t fh = fontHeight(d), top = fh - d.Ctx().VideoH() / 2 - fh / 2 - 1;
  return test::Outlined(d, -61, top, 60, top + fh + 1, kFrameGrey);
}

// The title's misses at its place, centred at the top.
int titleMisses(Driver& d, const char* id) {
  return test::CentredTextMisses(d, font::FontMenu, d.Ctx().LangGet(id), 0,
                                 fontHeight(d) - d.Ctx().VideoH() / 2, 240);
}
// Row i's text: 4 pixels into the row, vertically centred on it.
video::StrImage rowText(Driver& d, const std::string& text) {
  return d.Ctx().MakeStrImage(font::FontMenu, text, false, 0, 255, 255, 255);
}
int rowMisses(Driver& d, std::int64_t i, const std::string& text, std::uint32_t grey) {
  return test::TextMisses(d, font::FontMenu, text, rowLeft(d) + 4,
                          rowY(d, i) - rowText(d, text).h / 2, grey);
}
// Row i's pixels between the end of the room its text may take and the right edge of the screen:
// its frame and the background, and no text.
std::vector<std::uint32_t> rowMargin(Driver& d, std::int64_t i) {
  const std::int64_t w = d.Ctx().VideoW(), fh = fontHeight(d);
  std::vector<std::uint32_t> pixels;
  for (std::int64_t x = rowLeft(d) + 4 + meta::leftStrRoom(w - 16); x < w / 2; ++x) {
    for (std::int64_t dy = -fh / 2 - 1; dy <= fh / 2 + 1; ++dy)
      pixels.push_back(d.Pixel(x, rowY(d, i) + dy));
  }
  return pixels;
}
bool played(const audio::SoundRef& sound) { return sound && EngineProbe::channel(*sound) != -2; }

// From the menu of a game in progress into the save (S) or load (L) screen.
Script openScreen(SDL_Scancode item) {
  Script s;
  s.Pass().Advance(kPass);
  s.Pass().Advance(kPass).Key(item).Key(SDL_SCANCODE_RETURN);
  return s;
}

TEST(SaveLoad, SavedGameLoadsBackWithItsView) {
  const MetaFolder folder;
  Driver d(folder.Path());
  enterFrom(d, "cave");
  d.Ctx().SetOrient(33, -12.5);
  Script s = openScreen(SDL_SCANCODE_S);
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_DOWN);
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_DOWN);
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_RETURN).After([&] {
    EXPECT_TRUE(played(local(d).sonar));
  });
  // A pass draws what the keys of the pass before it left.
  s.Pass().Advance(kPass).After([&] {
    EXPECT_TRUE(isGrey(titleFrame(d), kFrameGrey));  // typing
    EXPECT_TRUE(isGrey(rowFrame(d, 2), kFrameGrey));
    EXPECT_TRUE(titleOutlined(d));
    EXPECT_TRUE(rowOutlined(d, 2, kFrameGrey));
  });
  s.Pass().Advance(kPass).Type('a').After([&] { EXPECT_TRUE(played(local(d).zippo)); });
  s.Pass().Advance(kPass).Type('B');
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_BACKSPACE).After([&] {
    EXPECT_TRUE(played(local(d).zippo_rev));
  });
  s.Pass().Advance(kPass).Type('c');
  s.Pass().Advance(kPass).After([&] {
    EXPECT_FALSE(fs::exists("saves/3"));
    EXPECT_EQ(titleMisses(d, "meta_save"), 0);
    EXPECT_EQ(rowMisses(d, 2, "3. ac_", 240), 0);
    EXPECT_EQ(rowMisses(d, 0, "1. ", 112), 0);
    d.Snapshot("meta_save_typing");
  });
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_RETURN).After([&] {
    EXPECT_TRUE(played(local(d).steam));
    EXPECT_EQ(local(d).savenames, (meta::SaveNames{{3, "ac"}}));
    EXPECT_EQ(ReadFile("saves/3/name"), "ac\n");
    EXPECT_EQ(ReadFile("saves/3/orient"), "33 -12.5");
  });
  s.Pass().Advance(kPass).After([&] {
    EXPECT_FALSE(isGrey(titleFrame(d), kFrameGrey));  // browsing again, slot 3 still selected
    EXPECT_TRUE(isGrey(rowFrame(d, 2), kFrameGrey));
    EXPECT_TRUE(rowOutlined(d, 2, kFrameGrey));
    EXPECT_EQ(rowMisses(d, 2, "3. ac", 240), 0);
    EXPECT_EQ(rowMisses(d, 3, "4. ", 112), 0);
    d.Snapshot("meta_save_browsing");
  });
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_ESCAPE);
  // Back in the menu, the game changes before the load.
  s.Pass().Advance(kPass).After([&] {
    d.St().Playstate.CaveVisited = false;
    d.St().Playstate.Items.clear();
    d.St().Playstate.PrevLoc = "toweroom";
    d.Ctx().SetOrient(0, 0);
  });
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_L).Key(SDL_SCANCODE_RETURN);
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_KP_2);
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_KP_2);
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_KP_ENTER);
  ASSERT_FALSE(d.RunLocation(meta::Meta, s));
  EXPECT_FALSE(d.RanOut());

  const state::Playstate& ps = d.St().Playstate;
  EXPECT_FALSE(ps.Terminate);
  EXPECT_EQ(ps.Loc, "cave");
  EXPECT_EQ(ps.PrevLoc, "META");
  EXPECT_TRUE(ps.Begun);
  EXPECT_TRUE(ps.CaveVisited);
  EXPECT_EQ(ps.Items, (std::vector<std::string>{"rodent", "bluejug"}));
  const auto [yaw, pitch] = d.Ctx().Orient();
  EXPECT_DOUBLE_EQ(yaw, 33);
  EXPECT_DOUBLE_EQ(pitch, -12.5);
}

TEST(SaveLoad, TypingEndsWithoutSavingAndKeysOfTheOtherStateDoNothing) {
  const MetaFolder folder;
  Driver d(folder.Path());
  enterFrom(d, "cave");
  Script s = openScreen(SDL_SCANCODE_S);
  s.Pass().Advance(kPass).Type('x');  // not taken while browsing
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_RETURN);
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_BACKSPACE).After([&] {
    EXPECT_FALSE(played(local(d).zippo_rev));  // nothing to erase
  });
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_RETURN);  // an empty name
  s.Pass().Advance(kPass).After([&] {
    EXPECT_FALSE(isGrey(titleFrame(d), kFrameGrey));
    EXPECT_FALSE(played(local(d).steam));
    EXPECT_FALSE(fs::exists("saves/1"));
  });
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_RETURN);
  s.Pass().Advance(kPass).Type('q');
  // Browsing keys are not read while typing: the selection stays on slot 1.
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_DOWN).Key(SDL_SCANCODE_PAGEDOWN);
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_ESCAPE);
  s.Pass().Advance(kPass).After([&] {
    EXPECT_FALSE(isGrey(titleFrame(d), kFrameGrey));
    EXPECT_FALSE(played(local(d).wdrop_rev));
    EXPECT_FALSE(fs::exists("saves/1"));
  });
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_RETURN);
  s.Pass().Advance(kPass).Type('w');
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_RETURN).After([&] {
    EXPECT_EQ(ReadFile("saves/1/name"), "w\n");
  });
  // Saving over a named slot replaces it at once.
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_RETURN);
  s.Pass().Advance(kPass).Type('v');
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_KP_ENTER).After([&] {
    EXPECT_EQ(ReadFile("saves/1/name"), "v\n");
  });
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_RETURN);
  s.Pass().Advance(kPass).Type('z');
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_F10);  // ends the game without saving
  ASSERT_FALSE(d.RunLocation(meta::Meta, s));
  EXPECT_FALSE(d.RanOut());
  EXPECT_TRUE(d.St().Playstate.Terminate);
  EXPECT_EQ(ReadFile("saves/1/name"), "v\n");
  EXPECT_EQ(local(d).savenames, (meta::SaveNames{{1, "v"}}));
}

TEST(SaveLoad, PagesMoveTheSelectionAcrossSlots) {
  const MetaFolder folder;
  Driver d(folder.Path());
  const std::int64_t nrows = rowCount(d);
  ASSERT_GT(nrows, 2);
  using Keys = std::vector<SDL_Scancode>;  // one key per pass
  struct Case {
    const char* name;
    Keys keys;
    std::int64_t slot;  // selected at the end
    std::int64_t row;
    std::int64_t ticks;  // parity of the ticks of the screen
  };
  const Keys downs(static_cast<std::size_t>(nrows), SDL_SCANCODE_DOWN);
  const Case cases[] = {
      {"start", {}, 1, 0, 0},
      {"nothing above slot 1", {SDL_SCANCODE_UP, SDL_SCANCODE_HOME, SDL_SCANCODE_PAGEUP}, 1, 0, 0},
      {"page down", {SDL_SCANCODE_PAGEDOWN}, 1 + nrows, 0, 1},
      {"page down and up",
       {SDL_SCANCODE_DOWN, SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_PAGEUP},
       2,
       1,
       1},
      {"down past the page", downs, 1 + nrows, 0, nrows % 2},
      {"up onto the page before", {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_UP}, nrows, nrows - 1, 0},
      {"up onto the top row", {SDL_SCANCODE_DOWN, SDL_SCANCODE_UP}, 1, 0, 0},
      {"up onto the top row of a later page",
       {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_UP},
       1 + nrows,
       0,
       1},
      {"home", {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_HOME}, 1, 0, 1},
      {"keypad",
       {SDL_SCANCODE_KP_3, SDL_SCANCODE_KP_3, SDL_SCANCODE_KP_9, SDL_SCANCODE_KP_2,
        SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_8},
       2 + nrows,
       1,
       0},
      {"keypad home", {SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_7}, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.ClearSaves();
    enterFrom(d, "cave");
    Script s = openScreen(SDL_SCANCODE_S);
    for (SDL_Scancode key : c.keys) s.Pass().Advance(kPass).Key(key);
    s.Pass().Advance(kPass).After([&] {
      EXPECT_EQ(local(d).itick, (1 + c.ticks) % 2);        // the menu ticked once for S
      EXPECT_TRUE(isGrey(rowFrame(d, c.row), kDarkGrey));  // selected, no save yet
    });
    // Saving shows which slot was selected.
    s.Pass().Advance(kPass).Key(SDL_SCANCODE_RETURN);
    s.Pass().Advance(kPass).Type('n');
    s.Pass().Advance(kPass).Key(SDL_SCANCODE_RETURN);
    s.Pass().Advance(kPass);
    s.Pass().Advance(kPass).After([&] { EXPECT_TRUE(isGrey(rowFrame(d, c.row), kFrameGrey)); });
    s.Pass().Key(SDL_SCANCODE_F10);
    ASSERT_FALSE(d.RunLocation(meta::Meta, s));
    EXPECT_EQ(local(d).savenames, (meta::SaveNames{{c.slot, "n"}}));
  }
}

TEST(SaveLoad, LoadingTakesOnlyNamedSlotsAndReplacesTheGame) {
  const MetaFolder folder;
  folder.Write("saves/2/name", "two\n");
  folder.Write("saves/2/orient", "540 120");
  // A progress written by hand: no "Items", and a next location that the load replaces.
  const auto packed = pack::Pack(
      R"({"PrevLoc":"wimpfen","Loc":"META","NextLoc":"toweroof","WimpfenVisited":true})");
  ASSERT_TRUE(packed);
  folder.Write("saves/2/playstate.jzn", *packed);
  Driver d(folder.Path());
  enterFrom(d, "INTRO");
  Script s;
  s.Pass().Advance(kPass);
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_RIGHT).Key(SDL_SCANCODE_RETURN);
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_RETURN);  // slot 1 has no save
  s.Pass().Advance(kPass).After([&] {
    EXPECT_TRUE(isGrey(rowFrame(d, 0), kDarkGrey));
    EXPECT_EQ(d.St().Playstate.PrevLoc, "INTRO");
    EXPECT_EQ(titleMisses(d, "meta_load"), 0);
    EXPECT_EQ(rowMisses(d, 1, "2. two", 240), 0);
    EXPECT_EQ(rowMisses(d, rowCount(d) - 1, std::to_string(rowCount(d)) + ". ", 112), 0);
    // Below the selected first row, the rest of the page as it should look: each slot's number,
    // a point and a blank, then its name, over the menu's background and with no box.
    const auto backgr = d.Ctx().LoadAnimage("meta/backgr_menu.png");
    ASSERT_TRUE(backgr);
    test::ExpectedScreen page(d);
    page.Picture(**backgr, 0, 0);
    for (std::int64_t i = 1; i < rowCount(d); ++i) {
      const bool named = i == 1;
      const video::StrImage text = rowText(d, std::to_string(i + 1) + ". " + (named ? "two" : ""));
      page.Text(text, rowLeft(d) + 4, rowY(d, i) - text.h / 2, 0, named ? 0xf0f0f0 : kDarkGrey);
    }
    EXPECT_EQ(page.Misses(rowY(d, 1) - fontHeight(d) / 2 + 1, d.Ctx().VideoH() / 2), 0);
    d.Snapshot("meta_load");
  });
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_DOWN);
  s.Pass().Advance(kPass).After([&] { EXPECT_TRUE(isGrey(rowFrame(d, 1), kFrameGrey)); });
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_RETURN);
  ASSERT_FALSE(d.RunLocation(meta::Meta, s));
  EXPECT_FALSE(d.RanOut());
  const state::Playstate& ps = d.St().Playstate;
  EXPECT_EQ(ps.Loc, "wimpfen");
  EXPECT_TRUE(ps.WimpfenVisited);
  EXPECT_EQ(ps.Items, (std::vector<std::string>{"globe", "vase", "rodent"}));
  const auto [yaw, pitch] = d.Ctx().Orient();
  EXPECT_DOUBLE_EQ(yaw, -180);
  EXPECT_DOUBLE_EQ(pitch, 90);
}

TEST(SaveLoad, AFailedLoadEndsTheLocationWithItsErrorAndReplacesNothing) {
  struct Case {
    const char* name;
    const char* json;  // packed into the slot; nullptr: no state file
    const char* error;
  };
  const char* const refused = "saves/1/playstate.jzn: not a saved game state";
  // A state that does not fit the game must not start a game with no location.
  const Case cases[] = {
      {"no state file", nullptr, "open saves/1/playstate.jzn: No such file or directory"},
      {"a null state", "null", refused},
      {"a null location", R"({"PrevLoc":null,"Items":[]})", refused},
      {"a null item", R"({"PrevLoc":"cave","Items":["globe",null]})", refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MetaFolder folder;
    folder.Write("saves/1/name", "broken\n");
    folder.Write("saves/1/orient", "10 10");
    if (c.json) {
      const auto packed = pack::Pack(c.json);
      ASSERT_TRUE(packed);
      folder.Write("saves/1/playstate.jzn", *packed);
    }
    Driver d(folder.Path());
    enterFrom(d, "cave");
    d.Ctx().SetOrient(33, -12.5);
    Script s = openScreen(SDL_SCANCODE_L);
    s.Pass().Advance(kPass).Key(SDL_SCANCODE_RETURN);
    const Error err = d.RunLocation(meta::Meta, s);
    EXPECT_EQ(err.Message(), c.error);
    EXPECT_FALSE(d.RanOut());
    const state::Playstate& ps = d.St().Playstate;
    EXPECT_EQ(ps.PrevLoc, "cave");
    EXPECT_EQ(ps.Items, (std::vector<std::string>{"rodent", "bluejug"}));
    const auto [yaw, pitch] = d.Ctx().Orient();
    EXPECT_DOUBLE_EQ(yaw, 33);
    EXPECT_DOUBLE_EQ(pitch, -12.5);
  }
}

// A save that cannot be written ends the screen with its error: it is neither shown nor
// sounded as done.
TEST(SaveLoad, AFailedSaveEndsTheLocationWithItsError) {
  const MetaFolder folder;
  folder.Write("saves/1/name", "old\n");
  Driver d(folder.Path());
  enterFrom(d, "cave");
  std::optional<test::FileSizeLimit> diskFull;  // while the save is made
  Script s = openScreen(SDL_SCANCODE_S);
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_RETURN);
  s.Pass().Advance(kPass).Type('n').After([&] { diskFull.emplace(0); });
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_RETURN).After([&] {
    diskFull.reset();
    EXPECT_FALSE(played(local(d).steam));
    EXPECT_EQ(local(d).savenames, (meta::SaveNames{{1, "old"}}));
  });
  const Error err = d.RunLocation(meta::Meta, s);
  diskFull.reset();
  EXPECT_EQ(err.Message(), "write saves/1/.saving/name: File too large");
  EXPECT_EQ(ReadFile(folder.Path() / "saves/1/name"), "old\n");
  EXPECT_FALSE(d.RanOut()) << "nothing runs after the failed save";
}

// A load starts from a new game: flags of the running game that the slot does not hold are gone.
TEST(SaveLoad, ALoadKeepsNoneOfTheRunningGamesFlags) {
  const MetaFolder folder;
  folder.Write("saves/1/name", "one\n");
  folder.Write("saves/1/orient", "0 0");
  const auto packed = pack::Pack(R"({"Begun":true,"PrevLoc":"wimpfen","WimpfenVisited":true})");
  ASSERT_TRUE(packed);
  folder.Write("saves/1/playstate.jzn", *packed);
  Driver d(folder.Path());
  enterFrom(d, "cave");
  state::Playstate& ps = d.St().Playstate;
  ps.FloraTalked = ps.FloraGaveTask = ps.RoomVisited = ps.DoorOpened = ps.WellUsed = true;
  Script s = openScreen(SDL_SCANCODE_L);
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_RETURN);
  ASSERT_FALSE(d.RunLocation(meta::Meta, s));
  EXPECT_EQ(ps.Loc, "wimpfen");
  EXPECT_TRUE(ps.Begun);
  EXPECT_TRUE(ps.WimpfenVisited);
  for (const bool flag :
       {ps.CaveVisited, ps.FloraTalked, ps.FloraGaveTask, ps.FloraGaveGift, ps.TroopTakenDraw,
        ps.RoomVisited, ps.DoorOpened, ps.RoofVisited, ps.WellUsed}) {
    EXPECT_FALSE(flag);
  }
  EXPECT_EQ(ps.Items, (std::vector<std::string>{"globe", "vase", "rodent"}));
}

// A save whose files were committed but not yet moved in (the save is reported done then) loads
// as that save, also when the slot was listed before: a load completes it first.
TEST(SaveLoad, ALoadCompletesACommittedSaveFirst) {
  const MetaFolder folder;
  const test::ScopedChdir inFolder(folder.Path());
  ASSERT_FALSE(meta::writeSlot(1, "old", {0, 0}, state::Playstate{}));
  state::Playstate committed;
  committed.Begun = true;
  committed.PrevLoc = "toweroom";
  committed.RoomVisited = true;
  ASSERT_FALSE(meta::writeSlot(9, "new", {45, 5}, committed));
  Driver d(folder.Path());
  enterFrom(d, "cave");
  Script s = openScreen(SDL_SCANCODE_L);
  s.steps.front().after = [] { fs::rename("saves/9", "saves/1/.saved"); };
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_RETURN);
  ASSERT_FALSE(d.RunLocation(meta::Meta, s));
  const state::Playstate& ps = d.St().Playstate;
  EXPECT_EQ(ps.Loc, "toweroom");
  EXPECT_TRUE(ps.RoomVisited);
  EXPECT_EQ(d.Ctx().Orient(), (std::pair<double, double>{45, 5}));
  EXPECT_EQ(ReadFile("saves/1/name"), "new\n");
  EXPECT_FALSE(fs::exists("saves/1/.saved"));
}

// The screen clears the picture before it draws: where neither the background nor a row lies,
// nothing of an earlier picture stays.
TEST(SaveLoad, TheScreenIsClearedBeforeItIsDrawn) {
  const MetaFolder folder;
  // Without its background the screen covers only its title and rows.
  fs::remove(folder.Path() / "animages");
  fs::create_directories(folder.Path() / "animages/meta");
  for (const auto& entry : fs::directory_iterator(fs::path(TALVINOR_DATA_DIR) / "animages")) {
    if (entry.path().filename() != "meta") {
      fs::create_symlink(entry.path(), folder.Path() / "animages" / entry.path().filename());
    }
  }
  for (const auto& entry :
       fs::directory_iterator(fs::path(TALVINOR_DATA_DIR) / "animages" / "meta")) {
    if (entry.path().filename() != "backgr_menu.png") {
      fs::create_symlink(entry.path(), folder.Path() / "animages/meta" / entry.path().filename());
    }
  }
  Driver d(folder.Path());
  enterFrom(d, "cave");
  const std::int64_t cornerX = d.Ctx().VideoW() / 2 - 1;
  const std::int64_t cornerY = -d.Ctx().VideoH() / 2;
  Script s = openScreen(SDL_SCANCODE_S);
  s.Pass().Advance(kPass).After([&] {
    auto& pixels = EngineProbe::pixels(*d.Ctx().Video);
    const std::size_t at = static_cast<std::size_t>(d.Ctx().VideoW() - 1) * 4;
    pixels[at] = pixels[at + 1] = pixels[at + 2] = 200;
    EXPECT_EQ(d.Pixel(cornerX, cornerY), 0xc8c8c8u);
  });
  s.Pass().Advance(kPass).After([&] { EXPECT_EQ(d.Pixel(cornerX, cornerY), 0u); });
  s.Pass().Key(SDL_SCANCODE_F10);
  ASSERT_FALSE(d.RunLocation(meta::Meta, s));
}

// A slot whose name file holds a megabyte: the listing keeps the longest name a slot keeps, and
// its row shows only what fits in its frame, as an empty name being typed into the row shows.
TEST(SaveLoad, ALongNameIsKeptToItsBoundAndDrawnInsideItsRow) {
  const MetaFolder folder;
  folder.Write("saves/1/name", std::string(1 << 20, 'W') + "\n");
  Driver d(folder.Path());
  enterFrom(d, "cave");
  std::vector<std::uint32_t> listed;
  Script s = openScreen(SDL_SCANCODE_S);
  s.Pass().Advance(kPass).After([&] {
    EXPECT_EQ(local(d).savenames.at(1), std::string(meta::kMaxNameLength, 'W'));
    listed = rowMargin(d, 0);
  });
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_RETURN);
  s.Pass().Advance(kPass).After([&] { EXPECT_EQ(rowMargin(d, 0), listed); });
  s.Pass().Key(SDL_SCANCODE_F10);
  ASSERT_FALSE(d.RunLocation(meta::Meta, s));
}

// Typing stops at the longest name a slot keeps, also where the row shows only the start of it:
// a row of "W" is full long before the bound, and still takes it all, drawn inside its row.
TEST(SaveLoad, ATypedNameStopsAtItsBoundWhereverItsRowEnds) {
  for (const char typed : {'i', 'W'}) {
    SCOPED_TRACE(typed);
    const MetaFolder folder;
    Driver d(folder.Path());
    enterFrom(d, "cave");
    std::vector<std::uint32_t> empty;
    Script s = openScreen(SDL_SCANCODE_S);
    s.Pass().Advance(kPass).Key(SDL_SCANCODE_RETURN);
    s.Pass().Advance(kPass).After([&] { empty = rowMargin(d, 0); });
    for (std::size_t i = 0; i < meta::kMaxNameLength + 5; ++i)
      s.Pass().Advance(kPass).Type(typed);
    s.Pass().Advance(kPass).After([&] { EXPECT_EQ(rowMargin(d, 0), empty); });
    s.Pass().Advance(kPass).Key(SDL_SCANCODE_RETURN).After([&] {
      EXPECT_EQ(ReadFile("saves/1/name"), std::string(meta::kMaxNameLength, typed) + "\n");
    });
    s.Pass().Key(SDL_SCANCODE_F10);
    ASSERT_FALSE(d.RunLocation(meta::Meta, s));
  }
}

// The largest mouse sensitivity the settings hold turns the view beyond the doubles with one
// motion on the menu: the saved view is still two numbers, and the slot loads back.
TEST(SaveLoad, TheLargestSensitivitySavesAViewThatLoads) {
  const test::TempDir folder;
  test::LinkData(folder.Path(), {"config.json", "saves"});
  fs::create_directory(folder.Path() / "saves");
  nlohmann::json settings =
      nlohmann::json::parse(ReadFile(fs::path(TALVINOR_DATA_DIR) / "config.json"));
  settings["MousePanSensit"] = 1.7e308;
  folder.Write("config.json", settings.dump());
  Driver d(folder.Path());
  enterFrom(d, "cave");
  d.Ctx().SetOrient(30, 10);
  Script s = openScreen(SDL_SCANCODE_S);
  s.Pass().Advance(kPass).Move(10, 3);
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_RETURN);
  s.Pass().Advance(kPass).Type('x');
  s.Pass().Advance(kPass).Key(SDL_SCANCODE_RETURN).After([&] {
    EXPECT_EQ(ReadFile("saves/1/orient"), "30 -90");
    const auto orient = meta::readOrient(1);
    EXPECT_TRUE(orient) << orient.error().Message();
  });
  s.Pass().Key(SDL_SCANCODE_F10);
  ASSERT_FALSE(d.RunLocation(meta::Meta, s));
}

}  // namespace
}  // namespace talvinor

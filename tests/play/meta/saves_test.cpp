/*
 * Tests for the save-slot functions in meta, run against a fresh temporary working folder because
 * they all work on the relative path "saves". writeSlot puts a name, a view (orient) and a packed
 * JSON game state into saves/<n>. readSaveNames, readOrient and readPlaystate read those files
 * back. The cases cover the exact file contents, the orientation text, replacing a save while
 * keeping the player's files and modes, a write cut off by a size limit, and the errors that bad
 * folders, name files and stored states produce.
 */
#include "play/meta/saves.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "core/pack/pack.hpp"
#include "play/state/playstate.hpp"
#include "support/file_size_limit.hpp"
#include "support/files.hpp"
#include "support/temp_dir.hpp"

namespace talvinor {
namespace {

namespace fs = std::filesystem;

// A working folder with an empty "saves", current for the object's lifetime.
struct SavesFolder {
  // Members are built in declaration order, so the temporary folder exists before the working
  // folder changes into it.
  test::TempDir dir;
  test::ScopedChdir inDir{dir.Path()};
  SavesFolder() { fs::create_directory(dir.Path() / "saves"); }
};

// Sets a few flags and an item that contains quotes, so the JSON check covers escaping and shows
// the default of every field that is left unset.
state::Playstate inCave() {
  state::Playstate ps;
  ps.Begun = true;
  ps.PrevLoc = "cave";
  ps.Loc = "META";
  ps.Items = {"rodent", "globe \"big\""};
  ps.CaveVisited = true;
  ps.FloraTalked = true;
  ps.WellUsed = true;
  return ps;
}

TEST(Saves, SlotFilesHoldTheNameTheViewAndThePackedProgress) {
  const SavesFolder f;
  // writeSlot returns an Error that converts to false on success; the same holds for readPlaystate
  // below.
  ASSERT_FALSE(meta::writeSlot(12, "My game", {150, -30}, inCave()));

  // The name file ends with a newline, while the orient file holds only the two numbers with no
  // line end.
  EXPECT_EQ(test::ReadFile("saves/12/name"), "My game\n");
  EXPECT_EQ(test::ReadFile("saves/12/orient"), "150 -30");
  const std::string packed = test::ReadFile("saves/12/playstate.jzn");
  ASSERT_GE(packed.size(), 2u);
  // The packed file must start with these two fixed header bytes before it is unpacked to JSON.
  EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x78);
  EXPECT_EQ(static_cast<unsigned char>(packed[1]), 0xDA);
  const auto json = pack::Unpack(packed);
  ASSERT_TRUE(json);
  // Every field is written, defaults included (NextLoc "" and the false flags), in one fixed
  // order, and the inner quotes of the item come out as \".
  EXPECT_EQ(*json, R"({"Begun":true,"PrevLoc":"cave","Loc":"META","NextLoc":"","Terminate":false,)"
                   R"("Items":["rodent","globe \"big\""],"CaveVisited":true,"FloraTalked":true,)"
                   R"("FloraGaveTask":false,"FloraGaveGift":false,"WimpfenVisited":false,)"
                   R"("TroopTakenDraw":false,"RoomVisited":false,"DoorOpened":false,)"
                   R"("RoofVisited":false,"WellUsed":true})");

  const auto orient = meta::readOrient(12);
  ASSERT_TRUE(orient);
  EXPECT_EQ(orient->yaw, 150);
  EXPECT_EQ(orient->pitch, -30);
  state::Playstate back;
  ASSERT_FALSE(meta::readPlaystate(12, back));
  const state::Playstate want = inCave();
  EXPECT_EQ(back.Begun, want.Begun);
  EXPECT_EQ(back.PrevLoc, want.PrevLoc);
  EXPECT_EQ(back.Loc, want.Loc);
  EXPECT_EQ(back.Items, want.Items);
  EXPECT_TRUE(back.CaveVisited && back.FloraTalked && back.WellUsed);
  EXPECT_FALSE(back.FloraGaveTask || back.DoorOpened || back.RoofVisited);

  // The listed name is the name file's first line without its newline, keyed by the slot's number.
  const auto names = meta::readSaveNames();
  ASSERT_TRUE(names);
  EXPECT_EQ(*names, (meta::SaveNames{{12, "My game"}}));
}

TEST(Saves, AnEmptyInventoryIsAnEmptyList) {
  const SavesFolder f;
  ASSERT_FALSE(meta::writeSlot(1, "x", {0, 0}, state::Playstate{}));
  const auto json = pack::Unpack(test::ReadFile("saves/1/playstate.jzn"));
  ASSERT_TRUE(json);
  // A default state has no items, and they are still written as an empty array rather than left
  // out.
  EXPECT_NE(json->find(R"("Items":[])"), std::string::npos) << *json;
}

// Each text must be exactly what formatOrient gives and must also scan back to the identical
// double. For example, 0.1 + 0.2 needs 17 digits ("0.30000000000000004"), while 0.00005 takes
// exponent form with a two-digit exponent ("5e-05").
TEST(Saves, OrientationIsTheShortestTextThatReadsBack) {
  struct Case {
    double yaw, pitch;
    const char* text;
  };
  const Case cases[] = {
      {150, 0, "150 0"},
      {-12.5, 3.25, "-12.5 3.25"},
      {0.00005, 0, "5e-05 0"},
      {0.0001, -90, "0.0001 -90"},
      {-179.99999999999997, 89.123456789, "-179.99999999999997 89.123456789"},
      {0.1 + 0.2, 1e-300, "0.30000000000000004 1e-300"},
      {-1.5e-7, 2.5e-5, "-1.5e-07 2.5e-05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = meta::formatOrient({c.yaw, c.pitch});
    EXPECT_EQ(text, c.text);
    double yaw = 0, pitch = 0;
    ASSERT_EQ(std::sscanf(text.c_str(), "%lg %lg", &yaw, &pitch), 2);
    EXPECT_EQ(yaw, c.yaw);
    EXPECT_EQ(pitch, c.pitch);
  }
}

// The second save is shorter in every file, so stale tail bytes from the first would show. The
// player's "notes" file in the slot must survive the replacement.
TEST(Saves, SavingAgainReplacesTheFilesAndKeepsOthers) {
  const SavesFolder f;
  ASSERT_FALSE(meta::writeSlot(12, "A much longer first name", {10, 10}, inCave()));
  f.dir.Write("saves/12/notes", "mine");
  ASSERT_FALSE(meta::writeSlot(12, "B", {-0.5, 2}, state::Playstate{}));
  EXPECT_EQ(test::ReadFile("saves/12/name"), "B\n");
  EXPECT_EQ(test::ReadFile("saves/12/orient"), "-0.5 2");
  EXPECT_EQ(test::ReadFile("saves/12/notes"), "mine");
  state::Playstate back;
  // back is given Begin()'s values first, so the checks show that the stored empty items and false
  // Begun replaced them.
  back.Begin();
  ASSERT_FALSE(meta::readPlaystate(12, back));
  EXPECT_TRUE(back.Items.empty());
  EXPECT_FALSE(back.Begun);
}

// A new slot's folder and files get the modes asked for (0777, 0666 and 0664) less the umask;
// a file that is there already keeps its mode through every later save, whatever the umask is
// then, and also a mode the player gave it.
TEST(Saves, ModesFollowTheUmaskAndSurviveTheReplacement) {
  // Masks off the file type, leaving the permission, set-id and sticky bits. A failed stat leaves
  // info zeroed and reads as mode 0.
  auto mode = [](const char* path) {
    struct stat info {};
    ::stat(path, &info);
    return info.st_mode & 07777;
  };
  struct Case {
    mode_t umask;
    unsigned folder, name, orient, packed;
  };
  // The modes writeSlot asks for show in the umask 0 row: 0777 for the folder, 0666 for name and
  // orient, 0664 for the packed state. With umask 022, 0664 & ~022 gives 0644.
  const Case cases[] = {{0, 0777, 0666, 0666, 0664},
                        {022, 0755, 0644, 0644, 0644},
                        {027, 0750, 0640, 0640, 0640},
                        {077, 0700, 0600, 0600, 0600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.umask);
    const SavesFolder f;
    // Restores the previous umask right after the call so that one case's mask does not carry into
    // the next.
    auto save = [](mode_t mask, const char* name, const state::Playstate& ps) {
      const mode_t previous = ::umask(mask);
      const Error err = meta::writeSlot(5, name, {0, 0}, ps);
      ::umask(previous);
      return err;
    };
    auto expectModes = [&](const char* when) {
      SCOPED_TRACE(when);
      EXPECT_EQ(mode("saves/5"), c.folder);
      EXPECT_EQ(mode("saves/5/name"), c.name);
      EXPECT_EQ(mode("saves/5/orient"), c.orient);
      EXPECT_EQ(mode("saves/5/playstate.jzn"), c.packed);
    };
    ASSERT_FALSE(save(c.umask, "m", state::Playstate{}));
    expectModes("new");
    ASSERT_FALSE(save(c.umask, "n", inCave()));
    expectModes("replaced");
    // With umask 0, freshly requested modes would be 0666 and 0664; the case's masked modes still
    // showing proves existing files keep their mode.
    ASSERT_FALSE(save(0, "n", inCave()));
    expectModes("replaced without a umask");
    // Files the player gave modes of their own keep them through the next save.
    ::chmod("saves/5/name", 0600);
    ::chmod("saves/5/orient", 0604);
    ::chmod("saves/5/playstate.jzn", 0600);
    // The player's modes must hold both under the case's mask and with no mask at all, and the
    // name must still be rewritten.
    for (const mode_t mask : {c.umask, mode_t{0}}) {
      ASSERT_FALSE(save(mask, "o", state::Playstate{}));
      EXPECT_EQ(mode("saves/5/name"), 0600u);
      EXPECT_EQ(mode("saves/5/orient"), 0604u);
      EXPECT_EQ(mode("saves/5/playstate.jzn"), 0600u);
      EXPECT_EQ(test::ReadFile("saves/5/name"), "o\n");
    }
  }
}

TEST(Saves, ASaveCutOffPartWayLeavesThePreviousSaveWhole) {
  state::Playstate crowded = inCave();
  // 200 distinct item names make the packed state far larger than the 200-byte limit, so that case
  // fails only at the state file, after name and orient fit.
  for (int i = 0; i < 200; ++i) crowded.Items.push_back("item " + std::to_string(i * 7919));
  struct Case {
    const char* name;
    std::string slotName;
    state::Playstate ps;
  };
  // A 300-byte name passes the limit already at the first file written.
  const Case cases[] = {
      {"in the name", std::string(300, 'N'), state::Playstate{}},
      {"in the state, after the name and the view", "new", crowded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SavesFolder f;
    ASSERT_FALSE(meta::writeSlot(3, "old", {150, -30}, inCave()));
    Error err;
    {
      // The limit is scoped to this block, so the reads and listing that follow are not limited.
      const test::FileSizeLimit limit(200);
      err = meta::writeSlot(3, c.slotName, {-5, 5}, c.ps);
    }
    ASSERT_TRUE(err);
    // The failing write is inside the slot's ".saving" staging folder, and the message ends with
    // the system's text for an oversized file.
    EXPECT_TRUE(err.Message().starts_with("write saves/3/.saving/")) << err.Message();
    EXPECT_TRUE(err.Message().ends_with("File too large")) << err.Message();

    const auto names = meta::readSaveNames();
    ASSERT_TRUE(names) << names.error().Message();
    EXPECT_EQ(*names, (meta::SaveNames{{3, "old"}}));
    const auto orient = meta::readOrient(3);
    ASSERT_TRUE(orient);
    EXPECT_EQ(orient->yaw, 150);
    EXPECT_EQ(orient->pitch, -30);
    state::Playstate back;
    ASSERT_FALSE(meta::readPlaystate(3, back));
    EXPECT_EQ(back.PrevLoc, "cave");
    EXPECT_EQ(back.Items, inCave().Items);
    std::vector<std::string> files;
    // Listing the slot shows that the staging folder was removed and only the committed three
    // files remain.
    for (const auto& entry : fs::directory_iterator("saves/3")) {
      files.push_back(entry.path().filename().string());
    }
    std::ranges::sort(files);
    EXPECT_EQ(files, (std::vector<std::string>{"name", "orient", "playstate.jzn"}))
        << "nothing half-written is left behind";
  }
}

// A new slot is staged in saves/.saving-<n> beside the slots, so a missing "saves" fails at that
// mkdir. A plain file at saves/2 is reported as not a directory.
TEST(Saves, SavingFailsWhereTheSlotFolderCannotBeMade) {
  struct Case {
    const char* name;
    std::function<void(const test::TempDir&)> setup;
    const char* error;
  };
  const Case cases[] = {
      {"no saves folder", [](const test::TempDir&) {},
       "mkdir saves/.saving-2: No such file or directory"},
      {"a file in the way", [](const test::TempDir& d) { d.Write("saves/2", "x"); },
       "saves/2: Not a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const test::TempDir dir;
    const test::ScopedChdir inDir(dir.Path());
    c.setup(dir);
    const Error err = meta::writeSlot(2, "x", {0, 0}, state::Playstate{});
    EXPECT_EQ(err.Message(), c.error);
  }
}

// Only "\n" ends a name, so "Slot 1\r\n" keeps its "\r". Folder names parse with leading zeros and
// one sign. A first line with no newline is EOF unless it already reaches kMaxNameLength, in which
// case it is cut there. 9223372036854775808 is one past the largest int64. Any entry that fails
// ends the whole listing.
TEST(Saves, ListingReadsEveryEntryOrFailsWithItsError) {
  using Files = std::vector<std::pair<const char*, std::string>>;
  struct Case {
    const char* name;
    Files files;  // relative to "saves"; a path ending in "/" is an empty folder
    std::optional<meta::SaveNames> names;
    std::string error;
  };
  const Case cases[] = {
      {"empty", {}, meta::SaveNames{}, ""},
      {"names and their ends",
       {{"1/name", "Slot 1\r\n"}, {"2/name", "first\nsecond\n"}, {"30/name", "x\n"}},
       meta::SaveNames{{1, "Slot 1\r"}, {2, "first"}, {30, "x"}},
       ""},
      {"signs and zeros",
       {{"007/name", "seven\n"}, {"-1/name", "minus\n"}, {"+8/name", "eight\n"}},
       meta::SaveNames{{7, "seven"}, {-1, "minus"}, {8, "eight"}},
       ""},
      {"empty first line", {{"3/name", "\nsecond\n"}}, std::nullopt, "Name of save 3 is empty!"},
      {"no newline", {{"4/name", "Unfinished"}}, std::nullopt, "EOF"},
      {"empty name file", {{"4/name", ""}}, std::nullopt, "EOF"},
      // Only the start of a name file is read, and a name is kept up to the longest a slot keeps.
      {"the longest name",
       {{"7/name", std::string(meta::kMaxNameLength, 'n') + "\n"}},
       meta::SaveNames{{7, std::string(meta::kMaxNameLength, 'n')}},
       ""},
      {"a name of a megabyte",
       {{"7/name", std::string(1 << 20, 'n') + "\n"}},
       meta::SaveNames{{7, std::string(meta::kMaxNameLength, 'n')}},
       ""},
      {"a name past the longest without a newline",
       {{"7/name", std::string(meta::kMaxNameLength + 1, 'n')}},
       meta::SaveNames{{7, std::string(meta::kMaxNameLength, 'n')}},
       ""},
      {"no name file", {{"5/", ""}}, std::nullopt, "open saves/5/name: No such file or directory"},
      {"a stray file",
       {{"readme.txt", "hi"}},
       std::nullopt,
       "Save entry \"readme.txt\" is not a slot number"},
      {"a file with a number's name",
       {{"6", "hi"}},
       std::nullopt,
       "open saves/6/name: Not a directory"},
      {"a sign alone", {{"-/name", "x\n"}}, std::nullopt, "Save entry \"-\" is not a slot number"},
      {"two signs", {{"+-2/name", "x\n"}}, std::nullopt, "Save entry \"+-2\" is not a slot number"},
      {"too large",
       {{"9223372036854775808/name", "x\n"}},
       std::nullopt,
       "Save entry \"9223372036854775808\" is out of the range of slot numbers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SavesFolder f;
    for (const auto& [path, content] : c.files) {
      const std::string relative = std::string("saves/") + path;
      // A path ending in "/" makes only the folder, giving a slot with no name file.
      if (relative.ends_with('/')) {
        fs::create_directories(f.dir.Path() / relative);
      } else {
        f.dir.Write(relative, content);
      }
    }
    const auto names = meta::readSaveNames();
    if (c.names) {
      ASSERT_TRUE(names) << names.error().Message();
      EXPECT_EQ(*names, *c.names);
    } else {
      ASSERT_FALSE(names);
      EXPECT_EQ(names.error().Message(), c.error);
    }
  }
}

TEST(Saves, ListingFailsWithoutASavesFolder) {
  const test::TempDir dir;
  const test::ScopedChdir inDir(dir.Path());
  const auto names = meta::readSaveNames();
  ASSERT_FALSE(names);
  // Without "saves" the listing fails at opening it, instead of returning an empty list.
  EXPECT_EQ(names.error().Message(), "open saves: No such file or directory");
}

// Each case packs its JSON into slot 9 and reads it over a state that Begin() prepared. Keys
// present replace their fields, matched in any case, and unknown keys are skipped. A wrong kind of
// value or a null for a known field or item fails the whole read.
TEST(Saves, StoredFieldsReplaceTheirOwnAndBadFilesFail) {
  struct Case {
    const char* name;
    std::string json;  // packed into the slot; empty: a file that is not a zlib stream
    std::string error;
    std::function<void(const state::Playstate&)> check;
  };
  const Case cases[] = {
      {"no Items key", R"({"Begun":true,"PrevLoc":"cave"})", "",
       [](const state::Playstate& ps) {
         // With no Items key, the items stay as Begin() set them.
         EXPECT_EQ(ps.Items, (std::vector<std::string>{"globe", "vase", "rodent"}));
         EXPECT_EQ(ps.PrevLoc, "cave");
         EXPECT_TRUE(ps.Begun);
       }},
      {"keys in any case, unknown keys", R"({"prevloc":"wimpfen","ITEMS":[],"Colour":3})", "",
       [](const state::Playstate& ps) {
         EXPECT_EQ(ps.PrevLoc, "wimpfen");
         EXPECT_TRUE(ps.Items.empty());
       }},
      {"a value of the wrong kind", R"({"Begun":"yes"})",
       "saves/9/playstate.jzn: not a saved game state", nullptr},
      {"not an object", R"(["Begun"])", "saves/9/playstate.jzn: not a saved game state", nullptr},
      {"not JSON", "Begun", "saves/9/playstate.jzn: not a saved game state", nullptr},
      {"a null state", "null", "saves/9/playstate.jzn: not a saved game state", nullptr},
      {"a null field", R"({"PrevLoc":null})", "saves/9/playstate.jzn: not a saved game state",
       nullptr},
      {"a null item", R"({"Items":["globe",null]})",
       "saves/9/playstate.jzn: not a saved game state", nullptr},
      {"a null under an unknown key", R"({"Colour":null,"PrevLoc":"cave"})", "",
       [](const state::Playstate& ps) { EXPECT_EQ(ps.PrevLoc, "cave"); }},
      // 235 bytes of stream; copying such a value member by member overflowed the stack.
      {"nested 100000 deep", "{\"Items\":" + std::string(100000, '[') + "}",
       "saves/9/playstate.jzn: not a saved game state", nullptr},
      {"nested 100000 deep under an unknown key", "{\"x\":" + std::string(100000, '[') + "}",
       "saves/9/playstate.jzn: not a saved game state", nullptr},
      // A few kilobytes of stream that would unfold into more than any state needs.
      {"larger than a state can be", R"({"Begun":true})" + std::string(5 << 20, ' '),
       "zlib: more than 4194304 unpacked bytes", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SavesFolder f;
    const auto packed = pack::Pack(c.json);
    ASSERT_TRUE(packed);
    f.dir.Write("saves/9/playstate.jzn", *packed);
    state::Playstate ps;
    ps.Begin();
    const Error err = meta::readPlaystate(9, ps);
    EXPECT_EQ(err.Message(), c.error);
    // Only cases that succeed carry a check of the fields they read.
    if (c.check) c.check(ps);
  }
}

TEST(Saves, UnreadableSlotFilesFail) {
  const SavesFolder f;
  state::Playstate ps;
  EXPECT_EQ(meta::readPlaystate(9, ps).Message(),
            "open saves/9/playstate.jzn: No such file or directory");
  // Unpacked plain text must fail to read; the exact message is not fixed here.
  f.dir.Write("saves/9/playstate.jzn", "plain text");
  EXPECT_TRUE(meta::readPlaystate(9, ps));

  EXPECT_EQ(meta::readOrient(9).error().Message(),
            "open saves/9/orient: No such file or directory");
  // Empty text, a single number, a word, nan and inf each fail with the same message.
  for (const char* text : {"", "150", "abc 1", "nan 0", "1 inf"}) {
    SCOPED_TRACE(text);
    f.dir.Write("saves/9/orient", text);
    const auto orient = meta::readOrient(9);
    ASSERT_FALSE(orient);
    EXPECT_EQ(orient.error().Message(), "saves/9/orient: not two numbers");
  }
  // Leading blanks and a newline between the numbers are accepted and text after the second number
  // is ignored. Values are not wrapped, so 540 stays 540.
  f.dir.Write("saves/9/orient", "  540\n120 and more");
  const auto orient = meta::readOrient(9);
  ASSERT_TRUE(orient);
  EXPECT_EQ(orient->yaw, 540);
  EXPECT_EQ(orient->pitch, 120);
}

}  // namespace
}  // namespace talvinor

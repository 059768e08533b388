/*
 * Tests the location loop that runs one location function after another, the table that maps
 * location names to those functions, the font list, and how the whole program ends on missing
 * data. Each loop test builds a Driver over a game folder, sets the Playstate's location name and
 * calls RunLoop with a table. The checks then read the States, the Context's language strings and
 * the video probe. The loop is expected to reset per-location state between locations, move Loc
 * into PrevLoc and NextLoc into Loc, and stop at a failing location or an unknown name.
 */
#include "play/play.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/core.hpp"
#include "play/font.hpp"
#include "play/locs/cave/cave.hpp"
#include "play/locs/dummy/dummy.hpp"
#include "play/locs/sponge/sponge.hpp"
#include "play/locs/toweroof/toweroof.hpp"
#include "play/locs/toweroom/toweroom.hpp"
#include "play/locs/wimpfen/wimpfen.hpp"
#include "play/meta/credits.hpp"
#include "play/meta/intro.hpp"
#include "play/meta/meta.hpp"
#include "support/driver.hpp"
#include "support/engine_probe.hpp"
#include "support/game_folder.hpp"
#include "support/program.hpp"

namespace talvinor {

using test::EngineProbe;
namespace {

using test::Driver;
using test::Script;

// A marker put into the location-local store, so the next location can check that the store was
// emptied.
struct Record {
  bool flag = false;
};

// A location that only moves on: no frame loop, no masters.
play::LocationFn leaveFor(std::string next,
                          std::function<void(core::Context&, state::States&)> seen = {}) {
  // The name and the callback are moved into the lambda, so the returned function keeps them after
  // leaveFor returns; a set callback runs before Exit.
  return [next = std::move(next), seen = std::move(seen)](core::Context& ctx,
                                                          state::States& st) -> Error {
    if (seen) seen(ctx, st);
    st.Exit(next);
    return {};
  };
}

// The first location changes every piece of per-location state: a language file, a Record in
// Local, the held item, the talk mode and the picture. The second checks that all but the picture
// were reset.
TEST(LocationLoop, GivesEveryLocationAFreshStateAndMovesTheNamesAlong) {
  Driver d(test::SharedGameFolder().Path());
  d.St().Playstate.Loc = "first";
  std::vector<std::string> visits;
  const play::LocationTable table = {
      {"first",
       [&](core::Context& ctx, state::States& st) -> Error {
         visits.push_back("first");
         EXPECT_EQ(ctx.LangGet("globe"), "Globe");
         EXPECT_EQ(ctx.LangGet("well"), "");
         if (Error err = ctx.LangAdd("sponge.json")) return err;
         st.Local.Make<Record>().flag = true;
         st.Control.Item = "globe";
         st.Control.Mode = state::ModeTalk;
         // The last picture of the location, kept for the next one's crossfade.
         auto& pixels = EngineProbe::pixels(*ctx.Video);
         std::fill(pixels.begin(), pixels.end(), std::uint8_t{77});
         st.Exit("second");
         return {};
       }},
      {"second",
       [&](core::Context& ctx, state::States& st) -> Error {
         visits.push_back("second");
         EXPECT_EQ(ctx.LangGet("globe"), "Globe");
         // Empty here as in the first location before its LangAdd, so strings added by one
         // location do not reach the next.
         EXPECT_EQ(ctx.LangGet("well"), "");
         EXPECT_TRUE(st.Local.Empty());
         EXPECT_EQ(st.Control.Item, "");
         EXPECT_EQ(st.Control.Mode, state::ModeFreelook);
         EXPECT_FALSE(st.Control.Exit);
         EXPECT_EQ(st.Playstate.PrevLoc, "first");
         EXPECT_EQ(st.Playstate.Loc, "second");
         EXPECT_EQ(st.Playstate.NextLoc, "");
         // The 77 written into the first location's pixels is still the first screenshot byte, so
         // the last picture survives the change of location.
         EXPECT_EQ(EngineProbe::screenshot(*ctx.Video).front(), 77);
         // Ends the game; its names still move along.
         st.Playstate.NextLoc = "third";
         st.Playstate.Terminate = true;
         return {};
       }},
  };
  // No "third" entry exists, yet no error comes back: with Terminate set, the loop ends without
  // looking up the new Loc.
  ASSERT_FALSE(d.RunLoop({}, table));
  EXPECT_EQ(visits, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(d.St().Playstate.PrevLoc, "second");
  EXPECT_EQ(d.St().Playstate.Loc, "third");
  EXPECT_EQ(d.Ctx().LangGet("globe"), "");  // cleaned after the last location too
}

TEST(LocationLoop, EndsWithAnErrorAtAnUnknownNameOrAFailedLocation) {
  struct Case {
    const char* name;
    const char* start;
    const char* message;
    const char* locAfter;
  };
  // Each case gives a start name, the message and Loc afterwards. "onward" exits to "nowhere", the
  // names move along, and the next lookup fails with "Unknown location: nowhere". "silent" never
  // calls Exit, so Loc becomes the empty NextLoc and the message ends with an empty name.
  const Case cases[] = {
      {"unknown name", "nowhere", "Unknown location: nowhere", "nowhere"},
      {"names are compared with their case", "dummy", "Unknown location: dummy", "dummy"},
      {"a location that names no next one", "silent", "Unknown location: ", ""},
      {"an unknown next location", "onward", "Unknown location: nowhere", "nowhere"},
      // A failed location gets no postPlay: the names stay.
      {"a failed location", "failing", "it broke", "failing"},
  };
  const play::LocationTable table = {
      {"silent", [](core::Context&, state::States&) { return Error(); }},
      {"onward", leaveFor("nowhere")},
      {"failing", [](core::Context&, state::States&) { return Error("it broke"); }},
  };
  Driver d(test::SharedGameFolder().Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The Driver is shared, so each case starts from fresh States rather than the names and flags
    // the last case left.
    d.St() = state::States{};
    d.St().Playstate.Loc = c.start;
    const Error err = d.RunLoop({}, table);
    ASSERT_TRUE(err);
    EXPECT_EQ(err.Message(), c.message);
    EXPECT_EQ(d.St().Playstate.Loc, c.locAfter);
  }
}

TEST(LocationLoop, TheGameTableHoldsItsNineLocations) {
  using Function = Error (*)(core::Context&, state::States&);
  struct Case {
    const char* name;
    Function function;
  };
  const Case cases[] = {
      {"INTRO", meta::Intro},       {"META", meta::Meta},         {"CREDITS", meta::Credits},
      {"sponge", sponge::Play},     {"cave", cave::Play},         {"wimpfen", wimpfen::Play},
      {"toweroom", toweroom::Play}, {"toweroof", toweroof::Play}, {"DUMMY", dummy::Play},
  };
  const play::LocationTable table = play::Locations();
  EXPECT_EQ(table.size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto found = table.find(c.name);
    ASSERT_NE(found, table.end());
    // target<Function>() gives a pointer only when the std::function holds a plain function
    // pointer of exactly this type. Wrapping a location in a lambda would make it null and fail
    // here.
    const Function* function = found->second.target<Function>();
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(*function, c.function);
  }
  // The bare location's one entry name is no location.
  EXPECT_FALSE(table.contains("north"));
}

// Every text names its font by its place in the list; the made data folder has a font of its
// own shapes under each file name, so each place must be its file at its size.
TEST(Fonts, EachPlaceOfTheListIsItsFileAtItsSize) {
  struct Case {
    video::Font font;
    const char* file;
    std::int64_t size;
  };
  const Case cases[] = {
      {font::FontTelemetry, "dejavumonob.ttf", 14},
      {font::FontIntro, "sansation.ttf", 16},
      {font::FontMenu, "lato.ttf", 16},
      {font::FontHelp, "hack.ttf", 14},
      {font::FontCursor, "play.ttf", 14},
      {font::FontDescribe, "droidserif.ttf", 13},
      {font::FontTalk, "philosopher.ttf", 15},
      {font::FontBook, "alice.ttf", 15},
      {font::FontCredits, "hack.ttf", 14},
  };
  Driver d(TALVINOR_DATA_DIR);
  const std::string sample = "Talvinor 0123, yaw = -45.67";
  // Renders the sample in white with font f and copies the first frame's bytes; when no image is
  // made it returns an empty vector.
  const auto pixels = [&](video::Font f) {
    const video::StrImage image = d.Ctx().MakeStrImage(f, sample, false, 0, 255, 255, 255);
    if (!image.image) return std::vector<std::uint8_t>{};
    const auto& frame = EngineProbe::frames(*image.image).front().pixels;
    return std::vector<std::uint8_t>(frame.begin(), frame.end());
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The file opened anew at the size, after the nine.
    ASSERT_FALSE(d.Ctx().LoadFont(c.file, c.size));
    // LoadFont appends, so the new font's index is the count minus one. Equal height and equal
    // rendered bytes tie the listed font to this file at this size.
    const auto same = static_cast<video::Font>(EngineProbe::fonts(*d.Ctx().Video).size() - 1);
    EXPECT_EQ(d.Ctx().FontHeight(c.font), d.Ctx().FontHeight(same));
    EXPECT_TRUE(pixels(c.font) == pixels(same));
  }
}

// alice.ttf backs FontBook, the eighth in the list. LoadFonts stops there after seven fonts, so
// FontTalk before it has a height and FontBook has none.
TEST(Fonts, LoadInOrderAndStopAtTheFirstMissingFile) {
  test::GameFolder folder;
  folder.Remove("fonts/alice.ttf");
  Driver d(folder.Path(), Driver::Fonts::Skip);
  const Error err = font::LoadFonts(d.Ctx());
  ASSERT_TRUE(err);
  EXPECT_NE(err.Message().find("alice.ttf"), std::string::npos) << err.Message();
  EXPECT_EQ(EngineProbe::fonts(*d.Ctx().Video).size(), 7u);
  EXPECT_GT(d.Ctx().FontHeight(font::FontTalk), 0);
  EXPECT_EQ(d.Ctx().FontHeight(font::FontBook), 0);
}

TEST(Program, AMissingFontEndsItWithTheFontLibrarysMessageAndAFailureStatus) {
  test::GameFolder folder;
  folder.Remove("fonts/alice.ttf");
  std::string message;
  {
    Driver d(folder.Path(), Driver::Fonts::Skip);
    message = font::LoadFonts(d.Ctx()).Message();
  }
  const test::Outcome outcome = test::RunProgramIn(folder.Path());
  EXPECT_EQ(outcome.output, "Error: " + message + "\n");
  EXPECT_EQ(outcome.status, 1);
}

TEST(Program, AMissingItemsFileEndsItBeforeTheFirstLocation) {
  test::GameFolder folder;
  folder.Remove("langs/en/items.json");
  const test::Outcome outcome = test::RunProgramIn(folder.Path());
  // rfind from position 0 can only match at the start, so this checks that the output begins with
  // "Error: ".
  EXPECT_EQ(outcome.output.rfind("Error: ", 0), 0u) << outcome.output;
  EXPECT_NE(outcome.output.find("items.json"), std::string::npos) << outcome.output;
  EXPECT_EQ(outcome.status, 1);
}

}  // namespace
}  // namespace talvinor

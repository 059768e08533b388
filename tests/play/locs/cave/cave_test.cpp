/*
 * Tests the cave location by scripting input passes (keys, clicks, wheel, time) through the test
 * Driver and checking the control and play state after chosen passes. The helpers each append
 * steps to a Script: pointAt sets up the progress and aims at a zone, and clickFace, dismiss,
 * choose and quit add the later steps. A script only runs inside RunLocation, so state written
 * directly between helper calls is in place before the first pass. Most tests share one Driver
 * across their cases, resetting only Playstate, so Control and the context carry over as they
 * would in one game. Each run expects no error, and where RanOut is checked, it shows whether the
 * location ended before the script's passes were used up.
 */
#include "play/locs/cave/cave.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/core.hpp"
#include "play/font.hpp"
#include "play/locs/cave/exits.hpp"
#include "play/locs/cave/face.hpp"
#include "play/locs/panorama_aim.hpp"
#include "support/audio_probe.hpp"
#include "support/driver.hpp"
#include "support/game_folder.hpp"
#include "support/test_location.hpp"
#include "support/text_probe.hpp"

namespace talvinor {
namespace {

using test::Driver;
using test::Script;
using Ids = std::vector<std::string>;

// The real data folder, whose path is fixed at build time through TALVINOR_DATA_DIR.
const std::filesystem::path kData = TALVINOR_DATA_DIR;

// The replies Flora offers before the task is given, in list order; choose's index counts into
// this list, so index 3 is tell_flora_task and index 5 is goodbye.
const Ids kGeneral = {"tell_flora_who",  "tell_flora_where",  "tell_flora_mixpers",
                      "tell_flora_task", "tell_flora_afraid", "tell_flora_bye"};
// The replies offered once FloraGaveTask is set, again in the order choose counts.
const Ids kTask = {"tell_flora_reptask", "tell_flora_regret", "tell_flora_bye"};

// A game that has seen the cave before, with the given items; the player enters fixed look
// and points at the zone.
void pointAt(Driver& d, Script& s, const std::string& zone, const Ids& items) {
  // The fields are set after Begin, so they are the values the location sees. PrevLoc "META" with
  // CaveVisited set is the entry that keeps the orientation and shows no first-visit texts (see
  // EntryFromTheSpongeAndTheFirstVisitsTexts).
  d.St().Playstate.Begin();
  d.St().Playstate.NextLoc.clear();
  d.St().Playstate.Items = items;
  d.St().Playstate.CaveVisited = true;
  d.St().Playstate.PrevLoc = "META";
  s.Pass();
  // The zone is captured by value because the lambda runs later, inside RunLocation, after the
  // caller's string may be gone.
  s.Pass().Advance(600).Key(SDL_SCANCODE_TAB).After([&d, zone] { test::AimAt(d.Ctx(), zone); });
}

// The shown speech goes away with the secondary button (its text is made in the pass before).
void dismiss(Script& s) {
  // The empty pass lets the speech text be made before the click that dismisses it.
  s.Pass();
  s.Pass().Click(2);
}

// The reply at `index` of the list shown next is chosen with the wheel and the primary button.
void choose(Script& s, int index) {
  // Two passes let the reply list appear. Each Wheel(-1) then moves one entry down: index 3 gives
  // three wheel passes and then the click.
  s.Pass();
  s.Pass();
  for (int i = 0; i < index; ++i) s.Pass().Wheel(-1);
  s.Pass().Click(0);
}

// Clicks on Flora with the item in hand.
void clickFace(Driver& d, Script& s, const std::string& item) {
  // The item is put in hand in a pass of its own, so it is already held when the next pass clicks;
  // an empty string means an empty hand.
  s.Pass().After([&d, item] { d.St().Control.Item = item; });
  s.Pass().Click(0);
}

// F10 ends the location; without it, a script whose location does not leave by itself would run
// out.
void quit(Script& s) { s.Pass().Key(SDL_SCANCODE_F10); }

// The two cases reach the same end state: three single dismissals, or one middle-button click that
// drops all three task speeches at once.
TEST(Cave, GreetingThenTaskEndsWithATurnAndFixedLook) {
  // One engine for all cases, as one game would run them.
  Driver d(kData);
  for (const bool middle : {false, true}) {
    SCOPED_TRACE(middle ? "task speeches dropped at once" : "task speeches one by one");
    // Only Playstate is reset between cases; Control and the orientation keep what the previous
    // case left.
    d.St().Playstate = {};
    const state::Control& c = d.St().Control;
    const state::Playstate& ps = d.St().Playstate;
    Script s;
    pointAt(d, s, "cave/rembr_flora", {"globe", "vase", "rodent"});
    clickFace(d, s, "");
    // Checked once the click on Flora has been handled: the greeting speeches and the six general
    // replies.
    s.After([&] {
      EXPECT_TRUE(ps.FloraTalked);
      EXPECT_EQ(c.Mode, state::ModeTalk);
      EXPECT_EQ(c.PreTalkMode, state::ModeFixedlook);
      EXPECT_EQ(c.Talker, "flora");
      EXPECT_NE(c.TalkerPic, nullptr);
      EXPECT_EQ(c.Speeches, (Ids{"speak_flora_greet1", "speak_flora_greet2"}));
      EXPECT_EQ(c.Tells, kGeneral);
    });
    dismiss(s);
    dismiss(s);
    // Index 3 is tell_flora_task.
    choose(s, 3);
    s.Pass().After([&] {
      EXPECT_EQ(c.Speeches, (Ids{"speak_flora_task1", "speak_flora_task2", "speak_flora_task3"}));
    });
    if (middle) {
      s.Pass().Click(1);
    } else {
      for (int i = 0; i < 3; ++i) dismiss(s);
    }
    // The turn after the task is linear (RotCubic false): 1000 ms to yaw 60 and pitch 0.
    s.Pass().After([&] {
      EXPECT_TRUE(ps.FloraGaveTask);
      EXPECT_FALSE(ps.FloraGaveGift);
      EXPECT_EQ(c.Mode, state::ModePassive);
      EXPECT_EQ(c.PrePassiveMode, state::ModeFixedlook);
      EXPECT_TRUE(c.Rotating);
      EXPECT_FALSE(c.RotCubic);
      EXPECT_EQ(c.RotToYaw, 60);
      EXPECT_EQ(c.RotToPitch, 0);
      EXPECT_EQ(c.RotDuration, 1000);
    });
    // Advancing by exactly RotDuration lands on the target orientation, but the mode stays passive
    // until the location notices that the turn is done.
    s.Pass().Advance(1000).After([&] {
      EXPECT_NEAR(d.Ctx().Orient().first, 60, 1e-9);
      EXPECT_NEAR(d.Ctx().Orient().second, 0, 1e-9);
      EXPECT_EQ(c.Mode, state::ModePassive);
    });
    // taskTakenRotDone lasts for one pass only: it is set here and cleared in the next pass, which
    // restores fixed look.
    s.Pass().Advance(1).After(
        [&] { EXPECT_TRUE(d.St().Local.As<cave::Local>()->taskTakenRotDone); });
    s.Pass().After([&] {
      EXPECT_FALSE(d.St().Local.As<cave::Local>()->taskTakenRotDone);
      EXPECT_EQ(c.Mode, state::ModeFixedlook);
    });
    quit(s);
    ASSERT_FALSE(d.RunLocation(cave::Play, s));
    EXPECT_FALSE(d.RanOut());
  }
}

// Reply 3, the task, is tested separately. Who, where and mixpers answer and offer the list again;
// afraid answers and then ends the talk; goodbye ends it without a speech.
TEST(Cave, GeneralRepliesAnswerAndComeBackOrEndTheTalk) {
  struct Case {
    int reply;
    Ids speeches;  // Flora's answer
    bool again;    // the general replies are offered again after it, else the talk ends
  };
  const Case cases[] = {
      {0, {"speak_flora_who1"}, true},
      {1, {"speak_flora_where1"}, true},
      {2, {"speak_flora_mixpers1"}, true},
      {4, {"speak_flora_afraid1"}, false},
      {5, {}, false},
  };
  // One engine for all cases, as one game would run them.
  Driver d(kData);
  for (const Case& k : cases) {
    SCOPED_TRACE(kGeneral[k.reply]);
    d.St().Playstate = {};
    const state::Control& c = d.St().Control;
    Script s;
    pointAt(d, s, "cave/rembr_flora", {"globe"});
    clickFace(d, s, "");
    dismiss(s);
    dismiss(s);
    choose(s, k.reply);
    s.Pass().After([&] {
      EXPECT_EQ(c.Speeches, k.speeches);
      // A reply with no answer goes straight back to fixed look.
      EXPECT_EQ(c.Mode, k.speeches.empty() ? state::ModeFixedlook : state::ModeTalk);
      if (k.again) {
        EXPECT_EQ(c.Tells, kGeneral);
      }
    });
    // Only answered replies need a dismissal before the outcome shows.
    if (!k.speeches.empty()) {
      dismiss(s);
      s.Pass().After([&] {
        EXPECT_EQ(c.Mode, k.again ? state::ModeTalk : state::ModeFixedlook);
        EXPECT_FALSE(d.St().Playstate.FloraGaveTask);
      });
    }
    quit(s);
    ASSERT_FALSE(d.RunLocation(cave::Play, s));
    EXPECT_FALSE(d.RanOut());
  }
}

TEST(Cave, AfterTheTaskFloraWaitsAndOffersTheTaskReplies) {
  struct Case {
    int reply;
    Ids speeches;
    bool turn;  // the repeated task ends with the same turn
  };
  const Case cases[] = {
      {0, {"speak_flora_task2", "speak_flora_task3"}, true},
      {1, {"speak_flora_regret1"}, false},
      {2, {}, false},
  };
  // One engine for all cases, as one game would run them.
  Driver d(kData);
  for (const Case& k : cases) {
    SCOPED_TRACE(kTask[k.reply]);
    d.St().Playstate = {};
    const state::Control& c = d.St().Control;
    Script s;
    pointAt(d, s, "cave/rembr_flora", {"globe"});
    // Setting FloraGaveTask here still comes before the first pass, because the script only runs
    // in RunLocation.
    d.St().Playstate.FloraGaveTask = true;
    clickFace(d, s, "");
    s.After([&] {
      EXPECT_EQ(c.Speeches, Ids{"speak_flora_waittask1"});
      EXPECT_EQ(c.Tells, kTask);
    });
    dismiss(s);
    choose(s, k.reply);
    // Repeating the task skips its first speech; regret answers with one line; goodbye gives
    // nothing.
    s.Pass().After([&] { EXPECT_EQ(c.Speeches, k.speeches); });
    // One dismissal for each speech of the answer.
    for (std::size_t i = 0; i < k.speeches.size(); ++i) dismiss(s);
    s.Pass().After([&] {
      if (k.turn) {
        EXPECT_EQ(c.Mode, state::ModePassive);
        EXPECT_TRUE(c.Rotating);
      } else if (k.speeches.empty()) {
        EXPECT_EQ(c.Mode, state::ModeFixedlook);
      } else {
        EXPECT_EQ(c.Mode, state::ModeTalk);
        EXPECT_EQ(c.Tells, kTask);
      }
    });
    quit(s);
    ASSERT_FALSE(d.RunLocation(cave::Play, s));
    EXPECT_FALSE(d.RanOut());
  }
}

// Giving the stone head takes it from the items and appends bluejug at the end, empties the hand
// and offers no replies.
TEST(Cave, TheStoneHeadIsExchangedForTheBlueJugThenTheViewTurns) {
  Driver d(kData);
  const state::Control& c = d.St().Control;
  const state::Playstate& ps = d.St().Playstate;
  auto local = [&] { return d.St().Local.As<cave::Local>(); };
  Script s;
  pointAt(d, s, "cave/rembr_flora", {"globe", "stonehead", "rodent"});
  clickFace(d, s, "stonehead");
  s.After([&] {
    EXPECT_EQ(ps.Items, (Ids{"globe", "rodent", "bluejug"}));
    EXPECT_EQ(c.Item, "");
    EXPECT_TRUE(ps.FloraTalked && ps.FloraGaveGift);
    EXPECT_FALSE(ps.FloraGaveTask);
    EXPECT_EQ(c.Speeches, (Ids{"speak_flora_tookhead1", "speak_flora_tookhead2"}));
    EXPECT_TRUE(c.Tells.empty());
  });
  dismiss(s);
  dismiss(s);
  // The gift description is stacked over passive mode, which is itself stacked over fixed look, so
  // each one is unwound in turn.
  s.Pass().After([&] {
    EXPECT_EQ(c.Mode, state::ModeDescribe);
    EXPECT_EQ(c.PreDescriptMode, state::ModePassive);
    EXPECT_EQ(c.PrePassiveMode, state::ModeFixedlook);
    EXPECT_EQ(c.Descripts, Ids{"flora_gave_gift"});
  });
  s.Pass().Click(2);
  // giftTaken is true for one pass after the description closes; the cubic turn starts in the pass
  // after that.
  s.Pass().After([&] { EXPECT_TRUE(local()->giftTaken); });  // back in the passive mode
  s.Pass().After([&] {
    EXPECT_FALSE(local()->giftTaken);
    EXPECT_TRUE(c.Rotating && c.RotCubic);
    EXPECT_EQ(c.RotToYaw, 60);
    EXPECT_EQ(c.RotDuration, 1000);
  });
  // 1001 ms is one past RotDuration, so the turn is over in this pass.
  s.Pass().Advance(1001).After([&] { EXPECT_TRUE(local()->giftTakenRotDone); });
  s.Pass().After([&] { EXPECT_EQ(c.Mode, state::ModeFixedlook); });
  quit(s);
  ASSERT_FALSE(d.RunLocation(cave::Play, s));
  EXPECT_FALSE(d.RanOut());
}

// A refused item and a talk after the gift both give one speech and no replies, and they leave the
// hand and the items as they were.
TEST(Cave, OneLineAnswersEndTheTalk) {
  struct Case {
    const char* name;
    const char* item;
    bool gift;  // Flora has the stone head already
    const char* speech;
  };
  const Case cases[] = {
      {"wrong item", "vase", false, "speak_flora_wrongitem1"},
      {"after the gift", "", true, "speak_flora_notalk1"},
  };
  // One engine for all cases, as one game would run them.
  Driver d(kData);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    d.St().Playstate = {};
    const state::Control& c = d.St().Control;
    const state::Playstate& ps = d.St().Playstate;
    Script s;
    pointAt(d, s, "cave/rembr_flora", {"globe", "vase"});
    d.St().Playstate.FloraGaveGift = k.gift;
    clickFace(d, s, k.item);
    s.After([&] {
      EXPECT_TRUE(ps.FloraTalked);
      EXPECT_EQ(c.Speeches, Ids{k.speech});
      EXPECT_TRUE(c.Tells.empty());
      EXPECT_EQ(c.Item, k.item) << "a refused item stays in hand";
      EXPECT_EQ(ps.Items, (Ids{"globe", "vase"}));
    });
    dismiss(s);
    s.Pass().After([&] { EXPECT_EQ(c.Mode, state::ModeFixedlook); });
    quit(s);
    ASSERT_FALSE(d.RunLocation(cave::Play, s));
    EXPECT_FALSE(d.RanOut());
  }
}

// Both buttons in one pass: the talk is handled first, and the description waits until the talk is
// over. With an empty hand, goodbye (index 5) ends the talk after the greeting; with the stone
// head, the gift speeches end it.
TEST(Cave, DescriptionAndTalkAskedInOnePassBothEndInFixedLook) {
  struct Case {
    const char* item;
    int speeches;
    Ids after;  // descriptions shown once the talk is over
  };
  const Case cases[] = {
      {"", 2, {"rembr_flora_dscr1", "rembr_flora_dscr2"}},
      {"stonehead", 2, {"flora_gave_gift"}},
  };
  // One engine for all cases, as one game would run them.
  Driver d(kData);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.item);
    d.St().Playstate = {};
    const state::Control& c = d.St().Control;
    Script s;
    pointAt(d, s, "cave/rembr_flora", {"stonehead"});
    s.Pass().After([&d, &k] { d.St().Control.Item = k.item; });
    s.Pass().Click(2).Click(0).After([&] { EXPECT_EQ(c.Mode, state::ModeTalk); });
    for (int i = 0; i < k.speeches; ++i) dismiss(s);
    if (*k.item == '\0') choose(s, 5);  // goodbye
    s.Pass().After([&] {
      EXPECT_EQ(c.Mode, state::ModeDescribe);
      EXPECT_EQ(c.Descripts, k.after);
    });
    for (std::size_t i = 0; i < k.after.size(); ++i) s.Pass().Click(2);
    // Room for the turn that follows the gift.
    s.Pass();
    s.Pass();
    s.Pass().Advance(1001);
    s.Pass();
    s.Pass().After([&] { EXPECT_EQ(c.Mode, state::ModeFixedlook); });
    quit(s);
    ASSERT_FALSE(d.RunLocation(cave::Play, s));
    EXPECT_FALSE(d.RanOut());
  }
}

// Only the exits and face masters run, with no panorama. The first probe creates cave::Local,
// because both masters read it.
TEST(Cave, HoverShowsFloraAndTheWorkingExitOnly) {
  struct Case {
    const char* zone;
    bool troop;  // the troop has the drawing
    const char* item;
    const char* label;
    state::CursorMode cursor;
  };
  // Before the drawing is taken, only exit_sponge (with an empty hand) and Flora (with any item)
  // respond; after it, only exit_void does.
  const Case cases[] = {
      {"cave/exit_sponge", false, "", "exit_sponge", state::CursorExit},
      {"cave/exit_sponge", false, "globe", "", state::CursorLook},
      {"cave/exit_void", false, "", "", state::CursorLook},
      {"cave/exit_void", true, "", "exit_void", state::CursorExit},
      {"cave/exit_sponge", true, "", "", state::CursorLook},
      {"cave/rembr_flora", false, "", "rembr_flora", state::CursorTalk},
      {"cave/rembr_flora", false, "vase", "rembr_flora", state::CursorTalk},
      {"cave/rembr_flora", true, "", "", state::CursorLook},
  };
  // One engine for all cases, as one game would run them.
  Driver d(kData);
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.zone) + (k.troop ? " after the drawing" : "") + " with '" + k.item +
                 "'");
    d.St().Playstate = {};
    // "unset" fails every case if HoverProbe never writes a label, including the cases that expect
    // an empty one.
    std::string label = "unset";
    state::CursorMode cursor = state::CursorDef;
    test::TestLocation loc;
    loc.panorama = false;
    loc.own = [&](master::Mastermind& mm) {
      auto makeLocal = [](core::Context&, state::States& st) { st.Local.Make<cave::Local>(); };
      mm.Add(std::make_unique<test::Probe>([](core::Context&, state::States&) {}, makeLocal),
             std::make_unique<cave::Exitsmaster>(), std::make_unique<cave::Facemaster>(),
             std::make_unique<test::HoverProbe>(&label, &cursor));
    };
    Script s;
    pointAt(d, s, k.zone, {"globe", "vase"});
    d.St().Playstate.TroopTakenDraw = k.troop;
    s.Pass().After([&d, &k] { d.St().Control.Item = k.item; });
    s.Pass().After([&] {
      EXPECT_EQ(label, k.label);
      EXPECT_EQ(cursor, k.cursor);
    });
    quit(s);
    ASSERT_FALSE(d.RunLocation(loc.Fn(), s));
  }
}

TEST(Cave, OnlyTheWorkingExitTakesTheClick) {
  struct Case {
    const char* zone;
    bool troop;
    const char* next;  // "" : the click leaves nothing
  };
  const Case cases[] = {
      {"cave/exit_sponge", false, "sponge"}, {"cave/exit_void", false, ""},
      {"cave/exit_void", true, "toweroom"},  {"cave/exit_sponge", true, ""},
      {"cave/rembr_flora", true, ""},
  };
  // One engine for all cases, as one game would run them.
  Driver d(kData);
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.zone) + (k.troop ? " after the drawing" : ""));
    d.St().Playstate = {};
    Script s;
    pointAt(d, s, k.zone, {"globe"});
    d.St().Playstate.TroopTakenDraw = k.troop;
    // A working exit sets Exit and fixed look, and the click never starts a talk.
    s.Pass().Click(0).After([&] {
      EXPECT_EQ(d.St().Control.Exit, *k.next != '\0');
      EXPECT_EQ(d.St().Control.Mode, *k.next != '\0' ? state::ModeFixedlook : d.St().Control.Mode);
      EXPECT_FALSE(d.St().Playstate.FloraTalked);
    });
    // A working exit ends the location by itself, so quit is added only when the click leaves
    // nothing.
    if (*k.next == '\0') quit(s);
    ASSERT_FALSE(d.RunLocation(cave::Play, s));
    // Loc holds the next location after an exit, and is empty after the quit.
    EXPECT_EQ(d.St().Playstate.Loc, *k.next != '\0' ? k.next : "");
  }
}

TEST(Cave, EntryFromTheSpongeAndTheFirstVisitsTexts) {
  struct Case {
    const char* prev;
    bool visited;
    double yaw, pitch;
  };
  const Case cases[] = {{"sponge", false, -110, 0}, {"META", true, -30, 10}};
  // One engine for all cases, as one game would run them.
  Driver d(kData);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.prev);
    d.St().Playstate = {};
    d.St().Playstate.PrevLoc = k.prev;
    d.St().Playstate.CaveVisited = k.visited;
    // The orientation is set beforehand, so the test can see whether entry replaces it (-110, 0
    // from the sponge on a first visit) or keeps it (from META).
    d.Ctx().SetOrient(-30, 10);
    const state::Control& c = d.St().Control;
    Script s;
    s.Pass().After([&] {
      EXPECT_EQ(d.Ctx().Orient(), (std::pair<double, double>{k.yaw, k.pitch}));
      EXPECT_TRUE(d.St().Playstate.CaveVisited);
      EXPECT_EQ(c.Descripts, k.visited ? Ids{} : (Ids{"visit_dscr1", "visit_dscr2"}));
    });
    // While the first-visit texts are shown, the mouse move does not turn the view; on a later
    // visit it changes the yaw.
    s.Pass().Move(60, 0).After([&] {
      EXPECT_EQ(d.Ctx().Orient().first == k.yaw, !k.visited) << "held only for the texts";
    });
    quit(s);
    ASSERT_FALSE(d.RunLocation(cave::Play, s));
  }
}

TEST(Cave, WithTheDrawingTakenTheFaceIsGoneFromTheHolesPanorama) {
  // Indexed by the bool: seen[0] without the drawing taken, seen[1] with it.
  std::uint32_t seen[2] = {0, 0};
  // One engine for all cases, as one game would run them.
  Driver d(kData);
  for (const bool troop : {false, true}) {
    SCOPED_TRACE(troop);
    d.St().Playstate = {};
    Script s;
    pointAt(d, s, "cave/rembr_flora", {"globe"});
    d.St().Playstate.TroopTakenDraw = troop;
    // Free look leaves no pointer over the face, so the snapshot and the pixel show only the
    // panorama.
    s.Pass().Advance(20).Key(SDL_SCANCODE_TAB);  // free look: no pointer over the face
    s.Pass().Advance(20).After([&] {
      EXPECT_GT(test::PanoramaShare(
                    d.Ctx(), troop ? "cave/fractalcave_holes.webp" : "cave/fractalcave.webp"),
                0.9);
      seen[troop] = d.Pixel(0, 0);
      d.Snapshot(troop ? "cave_holes_face_gone" : "cave_face");
    });
    quit(s);
    ASSERT_FALSE(d.RunLocation(cave::Play, s));
  }
  // The corner pixel must differ between the two panoramas by more than a tolerance of 8.
  EXPECT_FALSE(test::ColoursNear(seen[0], seen[1], 8));
}

// The troop's taking of the drawing swaps both the music and the ambient loop, and either way the
// walk sound starts.
TEST(Cave, MusicAndLoopFollowTheTroopsTakingOfTheDrawing) {
  Driver d(kData);
  for (const bool taken : {false, true}) {
    SCOPED_TRACE(taken);
    d.St().Playstate = {};
    d.St().Playstate.CaveVisited = true;
    d.St().Playstate.TroopTakenDraw = taken;
    Script s;
    s.Pass().After([&] {
      EXPECT_TRUE(test::MusicIs(d.Ctx(), taken ? "november" : "danses"));
      EXPECT_TRUE(test::SoundPlaying(d.Ctx(), taken ? "loops/ghostscream" : "loops/usteam_vent"));
      EXPECT_FALSE(test::SoundPlaying(d.Ctx(), taken ? "loops/usteam_vent" : "loops/ghostscream"));
      EXPECT_TRUE(test::SoundStarted(d.Ctx(), "walk_cave"));
    });
    quit(s);
    ASSERT_FALSE(d.RunLocation(cave::Play, s));
  }
}

TEST(Cave, SetUpFailuresEndTheLocationWithTheirError) {
  struct Case {
    bool texts;         // "cave.json" is there
    const char* error;  // a part of the message
    int passes;         // played before the error: the masters' start plays one
  };
  // The stand-in folder has none of the cave's files but those the case writes.
  const Case cases[] = {{false, "cave.json", 0}, {true, "rembr_flora", 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.error);
    test::GameFolder folder;
    if (k.texts) folder.Write("langs/en/cave.json", "[]");
    Driver d(folder.Path());
    Script s;
    for (int i = 0; i < k.passes; ++i) s.Pass();
    const Error err = d.RunLocation(cave::Play, s);
    ASSERT_TRUE(err);
    EXPECT_NE(err.Message().find(k.error), std::string::npos) << err.Message();
    // The error, not the end of the script, is what stops the location.
    EXPECT_FALSE(d.RanOut());
  }
}

TEST(Cave, SnapshotLookingAtTheWayBackUp) {
  Driver d(kData);
  Script s;
  pointAt(d, s, "cave/exit_sponge", {"globe"});
  s.Pass().Advance(20);
  s.Pass().Advance(20).After([&] {
    // The pointer at the centre over the exit: its label in yellow beside it.
    EXPECT_EQ(
        test::TextMisses(d, font::FontCursor, d.Ctx().LangGet("exit_sponge"), 8, 8, 0xffff00, 2),
        0);
    d.Snapshot("cave_exit_sponge");
  });
  quit(s);
  ASSERT_FALSE(d.RunLocation(cave::Play, s));
}

}  // namespace
}  // namespace talvinor

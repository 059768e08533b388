/*
 * Tests of the player-control state: the one-shot done flags, how Init picks the mode from the
 * view, and the interruptions (description, reading, scripted sequence, talk) that each save the
 * mode they interrupt in their own field and restore it when they end. The tests then cover talk
 * queues, request fields for rotation and fade, and chains of these calls in the order a location
 * script makes them. Work that masters do is acted out here by hand, through DismissDescriptions
 * and by clearing Rotating directly, so each test controls exactly which end step runs.
 */
#include "play/state/control.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/video/animage.hpp"

namespace talvinor::state {
namespace {

using Ids = std::vector<std::string>;

// The seven modes that the parameterised cases and the predicate test loop over.
constexpr OperMode kAllModes[] = {ModeFreelook, ModeFixedlook, ModeDescribe, ModeInventory,
                                  ModeTalk,     ModeRead,      ModePassive};

// What a master does when the player dismisses the last description.
void DismissDescriptions(Control& ctl) {
  ctl.Descripts.clear();
  // Goes back to the mode that the first description of the run saved, not to ModeDescribe.
  ctl.Mode = ctl.PreDescriptMode;
  // Raised last, after the mode is restored; the DoneSem forgets its flag here, so a second
  // dismissal would raise nothing.
  ctl.DescriptDoneSem.Raise();
}

TEST(DoneSem, NoneRefersToNothingAndRaisesNothing) {
  DoneSem none;
  EXPECT_FALSE(none.Refers());
  // Raise on an empty DoneSem is a no-op, so callers need not check Refers first.
  none.Raise();
  EXPECT_FALSE(none.Refers());
}

TEST(DoneSem, RaisesItsFlagOnceThenForgetsIt) {
  bool done = false;
  DoneSem sem(done);
  EXPECT_TRUE(sem.Refers());
  sem.Raise();
  EXPECT_TRUE(done);
  EXPECT_FALSE(sem.Refers());

  // The second Raise leaves the cleared flag false, which shows that one DoneSem signals only
  // once.
  done = false;  // the location takes the step and clears its flag
  sem.Raise();
  EXPECT_FALSE(done);
}

TEST(ControlInit, ModeFollowsTheView) {
  const std::tuple<ViewMode, OperMode> cases[] = {{ViewPanorama, ModeFreelook},
                                                  {ViewFixed, ModeFixedlook}};
  for (const auto& [view, mode] : cases) {
    Control ctl;
    ctl.Init(view);
    EXPECT_EQ(ctl.View, view);
    EXPECT_EQ(ctl.Mode, mode);
    EXPECT_EQ(ctl.Cursor, CursorLook);
  }
}

// Init sets only View, Mode and Cursor; held items, zones, queues, saved modes and Exit survive
// it.
TEST(ControlInit, TouchesNothingElse) {
  Control ctl;
  ctl.Item = "globe";
  ctl.Zone = "exit_sponge";
  ctl.Descripts = {"visit_dscr1"};
  ctl.PreTalkMode = ModeInventory;
  ctl.Init(ViewFixed);
  EXPECT_EQ(ctl.Item, "globe");
  EXPECT_EQ(ctl.Zone, "exit_sponge");
  EXPECT_EQ(ctl.Descripts, Ids{"visit_dscr1"});
  EXPECT_EQ(ctl.PreTalkMode, ModeInventory);
  EXPECT_FALSE(ctl.Exit);
}

// One kind of interruption of play: how it starts, the mode it enters, where it keeps the mode
// it interrupted, and how location code ends it (masters end descriptions and the reading view).
struct Interruption {
  const char* name;
  std::function<void(Control&)> start;
  OperMode entered;
  // A pointer to the Control field that holds this kind's saved mode, read with ctl.*saved.
  OperMode Control::*saved;
  std::function<void(Control&)> end;
};

// Describe and Read have no end step because masters end them; for those, the parameterised test
// checks only the saved mode.
const Interruption kInterruptions[] = {
    {"Describe", [](Control& c) { c.Describe({"well_dscr1"}); }, ModeDescribe,
     &Control::PreDescriptMode, nullptr},
    {"Read", [](Control& c) { c.Read({"book_page1"}); }, ModeRead, &Control::PreReadMode, nullptr},
    {"Passive", [](Control& c) { c.StartPassive(); }, ModePassive, &Control::PrePassiveMode,
     [](Control& c) { c.EndPassive(); }},
    {"Talk", [](Control& c) { c.StartTalk("flora", nullptr); }, ModeTalk, &Control::PreTalkMode,
     [](Control& c) { c.EndTalk(); }},
};

void PrintTo(const Interruption& kind, std::ostream* os) { *os << kind.name; }

// A talk during a talk, or a description during a description, keeps the first one's saved mode.
bool keepsTheFirstSavedMode(const Interruption& kind) {
  // For these two kinds, a second start while already in their mode leaves the saved mode as it
  // was.
  return kind.entered == ModeTalk || kind.entered == ModeDescribe;
}

// Every interruption from every mode, but from its own mode where it keeps the first one's.
std::vector<std::tuple<Interruption, OperMode>> SavedModeCases() {
  std::vector<std::tuple<Interruption, OperMode>> cases;
  for (const Interruption& kind : kInterruptions) {
    for (OperMode before : kAllModes) {
      // This skips TalkFromTalk and DescribeFromDescribe, since the saved mode would then not
      // equal before; 4 kinds times 7 modes, minus these 2, gives 26 cases.
      if (!keepsTheFirstSavedMode(kind) || before != kind.entered) cases.emplace_back(kind, before);
    }
  }
  return cases;
}

class SavedModeTest : public testing::TestWithParam<std::tuple<Interruption, OperMode>> {};

TEST_P(SavedModeTest, InterruptionKeepsTheModeItInterruptedAndRestoresIt) {
  const auto& [kind, before] = GetParam();
  Control ctl;
  ctl.Mode = before;
  kind.start(ctl);
  EXPECT_EQ(ctl.Mode, kind.entered);
  EXPECT_EQ(ctl.*kind.saved, before);
  if (kind.end) {
    kind.end(ctl);
    EXPECT_EQ(ctl.Mode, before);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SavedModeTest, testing::ValuesIn(SavedModeCases()),
                         [](const auto& info) {
                           // Case names read like "PassiveFrom6"; the mode appears as its numeric
                           // enum value, which std::to_string requires.
                           return std::string(std::get<0>(info.param).name) + "From" +
                                  std::to_string(std::get<1>(info.param));
                         });

// The saved modes are single fields: a second reading view or scripted sequence, before the
// first ended, saves the first one's mode. A second description keeps the mode the first one
// interrupted, or nothing would lead back out of the descriptions.
TEST(SavedMode, SecondInterruptionOfTheSameKindOverwritesTheSavedMode) {
  for (const Interruption& kind : kInterruptions) {
    // A talk during a talk is covered by ControlTalk, which also checks the talker and portrait.
    if (kind.entered == ModeTalk) continue;
    Control ctl;
    ctl.Mode = ModeFixedlook;
    kind.start(ctl);
    kind.start(ctl);
    // For example, Read twice from ModeFixedlook saves ModeRead, while Describe twice still saves
    // ModeFixedlook.
    EXPECT_EQ(ctl.*kind.saved, keepsTheFirstSavedMode(kind) ? ModeFixedlook : kind.entered)
        << kind.name;
  }
}

TEST(ControlTalk, TalkDuringATalkChangesTalkerButKeepsTheModeToReturnTo) {
  Control ctl;
  ctl.Mode = ModeFixedlook;
  ctl.StartTalk("flora", nullptr);
  ctl.Said = "tell_flora_hello";

  // A shared pointer, so the check below compares identity: TalkerPic holds this same Animage.
  const auto portrait = std::make_shared<video::Animage>();
  ctl.StartTalk("troop", portrait);
  EXPECT_EQ(ctl.Talker, "troop");
  EXPECT_EQ(ctl.TalkerPic, portrait);
  // Changing the talker clears the last said line, while PreTalkMode stays ModeFixedlook from the
  // first start.
  EXPECT_EQ(ctl.Said, "");
  EXPECT_EQ(ctl.Mode, ModeTalk);
  EXPECT_EQ(ctl.PreTalkMode, ModeFixedlook);

  ctl.Said = "tell_troop_bye";
  ctl.EndTalk();
  EXPECT_EQ(ctl.Said, "");
  EXPECT_EQ(ctl.Mode, ModeFixedlook);
}

TEST(ControlTalk, SpeakQueuesWithoutChangingTheMode) {
  Control ctl;
  ctl.Mode = ModeFixedlook;
  ctl.Speeches = {"speak_flora_old"};
  ctl.Said = "speak_flora_old";
  // Speak replaces the queue rather than appending to it.
  ctl.Speak({"speak_flora_task1", "speak_flora_task2"});
  EXPECT_EQ(ctl.Speeches, (Ids{"speak_flora_task1", "speak_flora_task2"}));
  EXPECT_EQ(ctl.Said, "");
  EXPECT_EQ(ctl.Mode, ModeFixedlook);
}

TEST(ControlTalk, TellThenTellMoreOffersAllRepliesInOrder) {
  Control ctl;
  ctl.Tells = {"tell_troop_old"};  // replies of an earlier round are replaced
  ctl.TellSel = 2;
  ctl.Said = "tell_troop_old";
  ctl.Tell({"tell_troop_a", "tell_troop_b"});
  // -1 means no reply is selected after a fresh round of replies.
  EXPECT_EQ(ctl.TellSel, -1);
  EXPECT_EQ(ctl.Said, "");

  ctl.Said = "kept";
  ctl.TellMore({"tell_troop_c"});
  EXPECT_EQ(ctl.Tells, (Ids{"tell_troop_a", "tell_troop_b", "tell_troop_c"}));
  EXPECT_EQ(ctl.TellSel, -1);
  // TellMore only appends, so it keeps both the selection and Said.
  EXPECT_EQ(ctl.Said, "kept");
}

TEST(ControlTalk, TellMoreOfItsOwnRepliesDoublesThem) {
  Control ctl;
  ctl.Tell({"tell_a", "tell_b"});
  // Passing Control's own list still appends a full copy: two replies become four, in order.
  ctl.TellMore(ctl.Tells);
  EXPECT_EQ(ctl.Tells, (Ids{"tell_a", "tell_b", "tell_a", "tell_b"}));
}

// Every operation that takes a list keeps its own copy.
TEST(ControlLists, LaterChangesOfTheCallersListHaveNoEffect) {
  Ids ids{"x1", "x2"};
  Control ctl;
  ctl.Describe(ids);
  ctl.Speak(ids);
  ctl.Tell(ids);
  ctl.Read(ids);
  ids[0] = "changed";
  ids.push_back("added");
  // Each of the four lists still holds the values it had at the call.
  for (const Ids* held : {&ctl.Descripts, &ctl.Speeches, &ctl.Tells, &ctl.Pages}) {
    EXPECT_EQ(*held, (Ids{"x1", "x2"}));
  }
}

TEST(ControlDescribe, NewRequestReplacesPendingTextsAndDropsTheirFlagUnraised) {
  bool first = false;
  bool second = false;
  Control ctl;
  ctl.DescribeSem(DoneSem(first), {"a_dscr1", "a_dscr2"});
  EXPECT_TRUE(ctl.DescriptDoneSem.Refers());

  // Describe without a flag clears the pending flag, so first is never raised, not even by a later
  // dismissal.
  ctl.Describe({"b_dscr1"});
  EXPECT_EQ(ctl.Descripts, Ids{"b_dscr1"});
  EXPECT_FALSE(ctl.DescriptDoneSem.Refers());

  ctl.DescribeSem(DoneSem(second), {"c_dscr1"});
  DismissDescriptions(ctl);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
}

TEST(ControlDescribe, UseFailPicksEachOfTheThreeTextsAndDescribesIt) {
  std::set<std::string> seen;
  // If each text had an equal chance, missing one of three in 300 draws would have a chance near 3
  // times (2/3) to the power 300.
  for (int i = 0; i < 300; ++i) {
    Control ctl;
    ctl.Mode = ModeFixedlook;
    ctl.DescribeUseFail();
    ASSERT_EQ(ctl.Descripts.size(), 1u);
    seen.insert(ctl.Descripts[0]);
    EXPECT_EQ(ctl.Mode, ModeDescribe);
    EXPECT_EQ(ctl.PreDescriptMode, ModeFixedlook);
    // A use-fail description carries no done flag.
    EXPECT_FALSE(ctl.DescriptDoneSem.Refers());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"use_fail1", "use_fail2", "use_fail3"}));
}

TEST(ControlDescribe, NoIdsStillEntersDescribeWithTheFlag) {
  bool done = false;
  Control ctl;
  ctl.Mode = ModePassive;
  // An empty list still enters ModeDescribe and keeps the flag, so the dismissal can raise it and
  // restore ModePassive.
  ctl.DescribeSem(DoneSem(done), {});
  EXPECT_EQ(ctl.Mode, ModeDescribe);
  EXPECT_TRUE(ctl.Descripts.empty());
  EXPECT_TRUE(ctl.DescriptDoneSem.Refers());
  DismissDescriptions(ctl);
  EXPECT_TRUE(done);
  EXPECT_EQ(ctl.Mode, ModePassive);
}

TEST(ControlRead, OpensAtTheFirstPageWithoutAFlag) {
  bool stale = false;
  Control ctl;
  ctl.PageSel = 3;
  // A flag left over from an earlier reading view is dropped by Read.
  ctl.ReadDoneSem = DoneSem(stale);
  ctl.Read({"book_page1", "book_page2"});
  EXPECT_EQ(ctl.Pages, (Ids{"book_page1", "book_page2"}));
  EXPECT_EQ(ctl.PageSel, 0);
  EXPECT_FALSE(ctl.ReadDoneSem.Refers());
}

TEST(ControlRequests, RotateAndFadeQueueTheirRequest) {
  bool rotDone = false;
  bool fadeDone = false;
  Control ctl;
  // Arguments map to RotToYaw, RotToPitch, RotDuration and RotCubic; in Fade, 800 is the duration,
  // then FadeOut, then FadeCubic.
  ctl.Rotate(DoneSem(rotDone), -170.5, 20.25, 2500, true);
  ctl.Fade(DoneSem(fadeDone), 800, true, false);
  EXPECT_TRUE(ctl.Rotating);
  EXPECT_EQ(ctl.RotToYaw, -170.5);
  EXPECT_EQ(ctl.RotToPitch, 20.25);
  EXPECT_EQ(ctl.RotDuration, 2500);
  EXPECT_TRUE(ctl.RotCubic);
  EXPECT_TRUE(ctl.Fading);
  EXPECT_EQ(ctl.FadeDuration, 800);
  EXPECT_TRUE(ctl.FadeOut);
  EXPECT_FALSE(ctl.FadeCubic);
  // A default Control starts in ModeFreelook, and neither request changes it.
  EXPECT_EQ(ctl.Mode, ModeFreelook);  // requests leave the mode alone

  // The two requests keep separate flags, so raising one leaves the other unset.
  ctl.RotDoneSem.Raise();
  EXPECT_TRUE(rotDone);
  EXPECT_FALSE(fadeDone);
  ctl.FadeDoneSem.Raise();
  EXPECT_TRUE(fadeDone);
}

// A new request while one runs takes over the done flag; the replaced one is never raised.
TEST(ControlRequests, NewRequestReplacesTheDoneFlag) {
  struct Case {
    const char* name;
    std::function<void(Control&, DoneSem)> request;
    DoneSem Control::*sem;
  };
  const Case cases[] = {
      {"Rotate", [](Control& c, DoneSem f) { c.Rotate(f, 90, 0, 1000, false); },
       &Control::RotDoneSem},
      {"Fade", [](Control& c, DoneSem f) { c.Fade(f, 1000, false, true); }, &Control::FadeDoneSem},
      {"Describe", [](Control& c, DoneSem f) { c.DescribeSem(f, {"x_dscr1"}); },
       &Control::DescriptDoneSem},
  };
  for (const Case& c : cases) {
    bool replaced = false;
    bool current = false;
    Control ctl;
    c.request(ctl, DoneSem(replaced));
    c.request(ctl, DoneSem(current));
    (ctl.*c.sem).Raise();
    EXPECT_FALSE(replaced) << c.name;
    EXPECT_TRUE(current) << c.name;
  }
}

TEST(ControlChains, EndTalkThenStartPassiveReturnsToTheModeBeforeTheTalk) {
  Control ctl;
  ctl.Init(ViewPanorama);
  // Overwrites the mode Init chose, so the later checks show the restored mode is this one.
  ctl.Mode = ModeFixedlook;
  ctl.StartTalk("flora", nullptr);
  ctl.EndTalk();
  ctl.StartPassive();
  EXPECT_EQ(ctl.Mode, ModePassive);
  // EndTalk has already restored ModeFixedlook, so the sequence saves that mode, not ModeTalk.
  EXPECT_EQ(ctl.PrePassiveMode, ModeFixedlook);
  ctl.EndPassive();
  EXPECT_EQ(ctl.Mode, ModeFixedlook);
}

TEST(ControlChains, DescriptionInsideASequenceReturnsToTheSequence) {
  bool described = false;
  Control ctl;
  ctl.Init(ViewFixed);
  ctl.StartPassive();
  ctl.DescribeSem(DoneSem(described), {"troop_begtalk_dscr1"});
  // The description saves the sequence's mode, so dismissing it goes back into the sequence, not
  // to the fixed look.
  EXPECT_EQ(ctl.PreDescriptMode, ModePassive);

  DismissDescriptions(ctl);
  EXPECT_EQ(ctl.Mode, ModePassive);
  ASSERT_TRUE(described);
  described = false;
  ctl.EndPassive();
  EXPECT_EQ(ctl.Mode, ModeFixedlook);
}

// A whole scripted step as a location runs it: a talk hands over to a rotation, whose end
// leads to a description; afterwards the player is back in the mode from before the talk.
TEST(ControlChains, TalkRotationDescriptionEndsWhereItBegan) {
  bool rotDone = false;
  Control ctl;
  ctl.Init(ViewPanorama);
  ctl.Mode = ModeFixedlook;

  ctl.StartTalk("flora", nullptr);
  ctl.Speak({"speak_flora_task3"});
  ctl.EndTalk();
  ctl.StartPassive();
  ctl.Rotate(DoneSem(rotDone), 150, 0, 1500, true);
  EXPECT_TRUE(ctl.Passing());

  // Done here by hand as the rotation master's end step; only then is the flag raised.
  ctl.Rotating = false;  // the rotation master ends the request
  ctl.RotDoneSem.Raise();
  ASSERT_TRUE(rotDone);
  rotDone = false;
  ctl.EndPassive();
  ctl.Describe({"task_dscr1"});
  // EndPassive ran first, so the description saves ModeFixedlook.
  EXPECT_EQ(ctl.PreDescriptMode, ModeFixedlook);

  DismissDescriptions(ctl);
  EXPECT_EQ(ctl.Mode, ModeFixedlook);
  // The description had no flag, so dismissing it leaves the reset rotation flag false.
  EXPECT_FALSE(rotDone);
}

TEST(ControlQueries, ModePredicates) {
  for (OperMode mode : kAllModes) {
    Control ctl;
    ctl.Mode = mode;
    EXPECT_EQ(ctl.Fixedlooking(), mode == ModeFixedlook) << mode;
    EXPECT_EQ(ctl.Talking(), mode == ModeTalk) << mode;
    EXPECT_EQ(ctl.Passing(), mode == ModePassive) << mode;
  }
}

TEST(ControlQueries, NoItemOnlyWithAnEmptyHand) {
  Control ctl;
  EXPECT_TRUE(ctl.NoItem());
  ctl.Item = "globe";
  EXPECT_FALSE(ctl.NoItem());
}

}  // namespace
}  // namespace talvinor::state

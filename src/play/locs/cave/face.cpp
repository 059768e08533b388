/*
 * Drives Flora's face, dispatching on the control mode in each pass. Fixed look handles pointing
 * at and clicking the face, talk mode answers the last said line while Flora is the talker, and
 * passive mode follows the turns that close the task and the gift. The cave's Local record links
 * the two halves: talk starts a rotation or description with a DoneSem on one of its flags, and
 * passive clears each flag it finds set and takes the next step. The Playstate flags FloraGaveTask
 * and FloraGaveGift decide what a later empty-handed click hears.
 */
#include "play/locs/cave/face.hpp"

#include <string>
#include <vector>

#include "core/core.hpp"
#include "play/locs/cave/cave.hpp"
#include "play/master/keys.hpp"
#include "play/state/state.hpp"

namespace talvinor::cave {

namespace {

// Offered again after each general answer except the task and afraid ones, which end in their own
// way.
const std::vector<std::string> kGeneralReplies = {
    "tell_flora_who",  "tell_flora_where",  "tell_flora_mixpers",
    "tell_flora_task", "tell_flora_afraid", "tell_flora_bye",
};
// Offered while the task is pending. The reptask reply repeats only the task's last two lines.
const std::vector<std::string> kTaskReplies = {"tell_flora_reptask", "tell_flora_regret",
                                               "tell_flora_bye"};

// Both turns after Flora's task and gift end looking here.
constexpr double kTurnYaw = 60;
constexpr std::int64_t kTurnMs = 1000;

}  // namespace

Error Facemaster::Prepare() {
  // The first asset that fails to load ends Prepare with its error. The location then does not
  // start.
  if (Error err = master::keep(ctx->LoadPiece("cave", "rembr_flora", "rembr_flora.png"), pface))
    return err;
  if (Error err = master::keep(ctx->LoadZone("cave/rembr_flora"), zface)) return err;
  if (Error err = master::keep(ctx->LoadAnimage("cave/rembr_flora_talk.png"), face_talk))
    return err;
  // A still face, over the cave's picture; gone once the troop has the drawing.
  if (!st->Playstate.TroopTakenDraw) ctx->PanPiece(pface, false);
  return {};
}

void Facemaster::Do() {
  Local& local = *st->Local.As<Local>();
  const state::Control& control = st->Control;
  switch (control.Mode) {
    case state::ModeFixedlook:
      fixedlook();
      break;
    case state::ModeTalk:
      if (control.Talker == "flora") talk(local);
      break;
    case state::ModePassive:
      passive(local);
      break;
    default:
      break;
  }
}

void Facemaster::fixedlook() {
  state::Control& control = st->Control;
  // Once the drawing is taken the face is hidden, so its zone stops reacting too.
  if (st->Playstate.TroopTakenDraw || !ctx->DirInZone(zface)) return;
  control.Zone = "rembr_flora";
  control.Cursor = state::CursorTalk;
  // The secondary button is polled first, so a description asked for in the same pass is already
  // queued when the click starts the talk.
  if (ctx->PollBtn(master::kBtnSecondary)) {
    control.Describe({"rembr_flora_dscr1", "rembr_flora_dscr2"});
  }
  if (ctx->PollBtn(master::kBtnPrimary)) clicked();
}

void Facemaster::clicked() {
  state::Control& control = st->Control;
  state::Playstate& ps = st->Playstate;
  // Set on every click, with or without an item in hand.
  ps.FloraTalked = true;
  if (control.NoItem()) {
    startTalk();
    if (ps.FloraGaveGift) {
      control.Speak({"speak_flora_notalk1"});
    } else if (ps.FloraGaveTask) {
      control.Speak({"speak_flora_waittask1"});
      control.Tell(kTaskReplies);
    } else {
      control.Speak({"speak_flora_greet1", "speak_flora_greet2"});
      tellAllGeneral();
    }
  } else if (control.Item == "stonehead") {
    control.Item.clear();
    ps.RemItem("stonehead");
    ps.AddItem("bluejug");
    ps.FloraGaveGift = true;
    startTalk();
    control.Speak({"speak_flora_tookhead1", "speak_flora_tookhead2"});
  } else {
    startTalk();
    control.Speak({"speak_flora_wrongitem1"});
  }
}

void Facemaster::talk(Local& local) {
  state::Control& control = st->Control;
  const std::string said = control.Said;
  if (said == "tell_flora_who") {
    control.Speak({"speak_flora_who1"});
    tellAllGeneral();
  } else if (said == "tell_flora_where") {
    control.Speak({"speak_flora_where1"});
    tellAllGeneral();
  } else if (said == "tell_flora_mixpers") {
    control.Speak({"speak_flora_mixpers1"});
    tellAllGeneral();
  } else if (said == "tell_flora_task") {
    control.Speak({"speak_flora_task1", "speak_flora_task2", "speak_flora_task3"});
  } else if (said == "tell_flora_reptask") {
    control.Speak({"speak_flora_task2", "speak_flora_task3"});
  } else if (said == "speak_flora_task3") {
    st->Playstate.FloraGaveTask = true;
    control.EndTalk();
    control.StartPassive();
    // Turns to yaw 60, pitch 0 over 1000 ms. When the turn ends, taskTakenRotDone is set for
    // passive() to pick up.
    control.Rotate(state::DoneSem{local.taskTakenRotDone}, kTurnYaw, 0, kTurnMs, false);
  } else if (said == "tell_flora_regret") {
    control.Speak({"speak_flora_regret1"});
    control.Tell(kTaskReplies);
  } else if (said == "tell_flora_afraid") {
    control.Speak({"speak_flora_afraid1"});
  } else if (said == "speak_flora_tookhead2") {
    control.EndTalk();
    // Face descriptions asked for by the same click as the gift are replaced by the gift's
    // text below; the sequence returns to the mode they interrupted, fixed look.
    if (control.Mode == state::ModeDescribe) control.Mode = control.PreDescriptMode;
    control.StartPassive();
    // giftTaken is set when this text is dismissed. passive() then starts the second turn.
    control.DescribeSem(state::DoneSem{local.giftTaken}, {"flora_gave_gift"});
  } else if (said == "speak_flora_afraid1" || said == "tell_flora_bye" ||
             said == "speak_flora_wrongitem1" || said == "speak_flora_notalk1") {
    control.EndTalk();
  }
}

// The gift runs description, then turn, then end of passive. The task runs only turn, then end of
// passive.
void Facemaster::passive(Local& local) {
  state::Control& control = st->Control;
  if (local.giftTakenRotDone) {
    local.giftTakenRotDone = false;
    control.EndPassive();
  }
  if (local.giftTaken) {
    local.giftTaken = false;
    control.Rotate(state::DoneSem{local.giftTakenRotDone}, kTurnYaw, 0, kTurnMs, true);
  }
  if (local.taskTakenRotDone) {
    local.taskTakenRotDone = false;
    control.EndPassive();
  }
}

// Every conversation, including the wrong-item one, shows Flora's talking picture.
void Facemaster::startTalk() { st->Control.StartTalk("flora", face_talk); }

void Facemaster::tellAllGeneral() { st->Control.Tell(kGeneralReplies); }

}  // namespace talvinor::cave

#include "play/locs/wimpfen/troop.hpp"

#include <string>

#include "core/core.hpp"
#include "play/locs/wimpfen/wimpfen.hpp"
#include "play/master/keys.hpp"
#include "play/state/state.hpp"

namespace talvinor::wimpfen {

namespace {

constexpr const char* kTalker = "troop";

bool oneOf(const std::string& s, std::initializer_list<const char*> values) {
  for (const char* v : values) {
    if (s == v) return true;
  }
  return false;
}

}  // namespace

Error Troopmaster::Prepare() {
  if (Error err = master::keep(ctx->LoadPiece("wimpfen", "troop", "troop.png"), ptroop)) return err;
  if (Error err = master::keep(ctx->LoadZone("wimpfen/troop"), ztroop)) return err;
  if (Error err = master::keep(ctx->LoadAnimage("wimpfen/troop_talk.png"), troop_talk)) return err;
  // One cycle of the troop's frames every four seconds, endlessly.
  ctx->RunPiece(ptroop, 0.25, -1);
  return {};
}

void Troopmaster::Do() {
  // Over the picture and under every overlay the common masters draw later in the pass.
  ctx->DrawPiece(ptroop, true);
  const state::Control& control = st->Control;
  if (control.Mode == state::ModeFixedlook) {
    doFixedlook();
  } else if (control.Mode == state::ModeTalk && control.Talker == kTalker) {
    doTalk();
  } else if (control.Mode == state::ModePassive) {
    doPassive();
  }
}

void Troopmaster::startTalk() { st->Control.StartTalk(kTalker, troop_talk); }

void Troopmaster::doFixedlook() {
  state::Control& control = st->Control;
  if (!ctx->PosInZone(ztroop)) return;
  control.Zone = "troop";
  control.Cursor = state::CursorZone;
  const bool busy = st->Playstate.TroopTakenDraw;
  if (ctx->PollBtn(master::kBtnSecondary)) {
    control.Describe({busy ? "troop_busy_dscr1" : "troop_dscr1"});
  }
  // The press is taken even when the busy troop ignores it.
  if (ctx->PollBtn(master::kBtnPrimary) && !busy) clickWith(control.Item);
}

void Troopmaster::clickWith(const std::string& item) {
  state::Control& control = st->Control;
  if (item.empty()) {
    startTalk();
    control.Tell(
        {"tell_troop_call_short", "tell_troop_call_long", "tell_troop_blow", "tell_troop_leave"});
  } else if (item == "globe" || item == "rodent") {
    startTalk();
    control.Speak({"speak_troop_rodentorglobe1"});
  } else if (item == "rodentinglobe") {
    // The troop hands the globe back: it leaves the hand but stays in the inventory.
    control.Item = "";
    startTalk();
    control.Speak({"speak_troop_rodentinglobe1"});
    control.Tell({"tell_troop_transform"});
    if (st->Playstate.FloraTalked) control.TellMore({"tell_troop_flora"});
    control.TellMore({"tell_troop_bye"});
  } else if (item == "rodglbpaint") {
    st->Playstate.RemItem("rodglbpaint");
    control.Item = "";
    startTalk();
    control.Speak({"speak_troop_gavedraw1", "speak_troop_gavedraw2", "speak_troop_gavedraw3"});
  } else {
    startTalk();
    control.Speak({"speak_troop_wrongitem1"});
  }
}

void Troopmaster::doTalk() {
  state::Control& control = st->Control;
  const std::string said = control.Said;
  if (oneOf(said, {"tell_troop_call_short", "tell_troop_call_long", "tell_troop_blow"})) {
    control.EndTalk();
    // A description still waiting under the call (asked for in the same pass as the click) is
    // replaced below; the mode it would have returned to goes with it, so the scripted sequence
    // ends where the conversation began.
    if (control.Mode == state::ModeDescribe) control.Mode = control.PreDescriptMode;
    control.StartPassive();
    control.DescribeSem(state::DoneSem(st->Local.As<Local>()->troopBegTalkDescrDone),
                        {"troop_begtalk_dscr1"});
  } else if (said == "tell_troop_transform") {
    control.Speak({"speak_troop_transform1"});
  } else if (said == "tell_troop_flora") {
    control.Speak({"speak_troop_flora1", "speak_troop_flora2"});
  } else if (said == "speak_troop_gavedraw3") {
    control.EndTalk();
    st->Playstate.TroopTakenDraw = true;
  } else if (oneOf(said, {"tell_troop_bye", "tell_troop_leave", "speak_troop_greet3",
                          "speak_troop_flora2", "speak_troop_transform1",
                          "speak_troop_rodentorglobe1", "speak_troop_wrongitem1"})) {
    control.EndTalk();
  }
}

void Troopmaster::doPassive() {
  Local& local = *st->Local.As<Local>();
  if (!local.troopBegTalkDescrDone) return;
  local.troopBegTalkDescrDone = false;
  // Back to the mode from before the call first, so the greeting talk returns there.
  st->Control.EndPassive();
  startTalk();
  st->Control.Speak({"speak_troop_greet1", "speak_troop_greet2", "speak_troop_greet3"});
}

}  // namespace talvinor::wimpfen

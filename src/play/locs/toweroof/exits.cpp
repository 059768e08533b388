#include "play/locs/toweroof/exits.hpp"

#include "core/core.hpp"
#include "play/locs/toweroof/toweroof.hpp"
#include "play/master/keys.hpp"
#include "play/state/state.hpp"

namespace talvinor::toweroof {

Error Exitsmaster::Prepare() {
  // Without its zone the ending cannot start; the roof is then left by Escape or F10 only.
  exitRoom = ctx->LoadZone("toweroof/exit_room").value_or(nullptr);
  return {};
}

void Exitsmaster::Do() {
  state::Control& control = st->Control;
  if (control.Mode == state::ModeFixedlook) {
    if (!exitRoom || !control.NoItem() || !ctx->DirInZone(exitRoom)) return;
    control.Zone = "exit_room";
    control.Cursor = state::CursorExit;
    if (ctx->PollBtn(master::kBtnPrimary)) startEnding();
  } else if (control.Mode == state::ModePassive) {
    followEnding();
  }
}

void Exitsmaster::startEnding() {
  Local& local = *st->Local.As<Local>();
  // Never ended: the location is left from the passive mode.
  st->Control.StartPassive();
  st->Control.Rotate(state::DoneSem{local.skyRotDone}, 170, 90, 3000, true);
}

void Exitsmaster::followEnding() {
  Local& local = *st->Local.As<Local>();
  if (local.skyRotDone) {
    local.skyRotDone = false;
    st->Control.Fade(state::DoneSem{local.fadeoutDone}, 4500, true, true);
    (void)ctx->LoadPlaySound("crow");
    (void)ctx->LoadPlaySound("weep");
    // The last track; one that cannot be loaded leaves the music silent.
    (void)ctx->LoadPlayMusic("_");
  }
  if (local.fadeoutDone) {
    local.fadeoutDone = false;
    local.faded = true;
    st->Exit("CREDITS");
  }
}

}  // namespace talvinor::toweroof

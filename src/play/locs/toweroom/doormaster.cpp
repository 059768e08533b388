#include "play/locs/toweroom/doormaster.hpp"

#include "core/core.hpp"
#include "play/locs/exit.hpp"
#include "play/master/keys.hpp"
#include "play/state/state.hpp"

namespace talvinor::toweroom {

namespace {
constexpr std::int64_t kOpeningMs = 1000;
}

Error Doormaster::Prepare() {
  if (Error err = master::keep(ctx->LoadPiece("toweroom", "door", "door.webp"), pdoor)) return err;
  if (Error err =
          master::keep(ctx->LoadPiece("toweroom", "door", "door_opened.webp"), pdoor_opened))
    return err;
  if (Error err = master::keep(ctx->LoadZone("toweroom/door"), zdoor)) return err;
  if (st->Playstate.DoorOpened) ctx->PanPiece(pdoor_opened, false);
  return {};
}

void Doormaster::Do() {
  if (opening) advanceOpening();
  state::Control& control = st->Control;
  if (control.Mode != state::ModeFixedlook) return;
  if (st->Playstate.DoorOpened) {
    // With an item in hand the open door is no exit and shows nothing.
    (void)locs::PanoramaExit(*ctx, *st, zdoor, "exit_roof", state::CursorExit, "toweroof");
    return;
  }
  if (!ctx->DirInZone(zdoor)) return;
  control.Zone = "door";
  control.Cursor = state::CursorZone;
  // Both buttons in one pass: the description waits until the door has opened.
  if (ctx->PollBtn(master::kBtnSecondary)) control.Describe({"door_dscr1"});
  if (ctx->PollBtn(master::kBtnPrimary)) beginOpening();
}

void Doormaster::beginOpening() {
  st->Control.StartPassive();
  opening = true;
  openEndTime = ctx->GetTime() + kOpeningMs;
  // Rate 1 runs the frames over one second from this pass's clock; then the last frame stays.
  ctx->RunPiece(pdoor, 1.0, 0);
  (void)ctx->LoadPlaySound("dooropen");  // a silent door still opens
}

void Doormaster::advanceOpening() {
  if (ctx->GetTime() < openEndTime) {
    // Stamped in every pass: the panorama shows the current frame from the next drawn picture.
    ctx->PanPiece(pdoor, true);
    return;
  }
  st->Playstate.DoorOpened = true;
  opening = false;
  ctx->PanPiece(pdoor_opened, false);
  st->Control.EndPassive();
}

}  // namespace talvinor::toweroom

#include "play/locs/sponge/well.hpp"

#include "core/core.hpp"
#include "play/master/keys.hpp"
#include "play/state/state.hpp"

namespace talvinor::sponge {

namespace {
// One cycle through all of the well's frames every five seconds.
constexpr double kSwirlRate = 0.2;
}  // namespace

Error Wellmaster::Prepare() {
  if (Error err = master::keep(ctx->LoadPiece("sponge", "colorwell", "colorwell.webp"), pwell))
    return err;
  if (Error err = master::keep(ctx->LoadZone("sponge/colorwell"), zwell)) return err;
  if (st->Playstate.WellUsed) {
    ctx->PanPiece(pwell, false);
  } else {
    ctx->RunPiece(pwell, kSwirlRate, -1);
  }
  return {};
}

void Wellmaster::Do() {
  state::Control& control = st->Control;
  const bool used = st->Playstate.WellUsed;
  // Stamped in every pass and every mode, so the well swirls on behind texts and the opening.
  if (!used) ctx->PanPiece(pwell, true);
  if (control.Mode != state::ModeFixedlook || used || !ctx->DirInZone(zwell)) return;
  control.Zone = "colorwell";
  control.Cursor = state::CursorZone;
  if (ctx->PollBtn(master::kBtnSecondary)) {
    control.Describe({"colorwell_dscr1", "colorwell_dscr2", "colorwell_dscr3"});
  }
  if (ctx->PollBtn(master::kBtnPrimary)) act();
}

void Wellmaster::act() {
  state::Control& control = st->Control;
  // When the same pass also asked for the well's description, the click's texts replace it and
  // still return to fixed look.
  if (control.NoItem()) {
    control.Describe({"colorwell_act"});
  } else if (control.Item == "vase") {
    st->Playstate.RemItem("vase");
    st->Playstate.AddItem("stonehead");
    st->Playstate.WellUsed = true;
    ctx->RunPiece(pwell, 0, 0);  // still on its first frame from now on
    ctx->PanPiece(pwell, false);
    control.Item.clear();
    control.Describe({"colorwell_use_vase1", "colorwell_use_vase2"});
  } else {
    control.DescribeUseFail();
  }
}

}  // namespace talvinor::sponge

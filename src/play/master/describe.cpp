/*
 * Each pass in describe mode builds the front description's text image once, draws it centred in a
 * shaded box, and pops or clears the queue on button presses. An empty queue gives back the saved
 * mode.
 */
#include "play/master/describe.hpp"

#include "core/core.hpp"
#include "play/font.hpp"
#include "play/master/keys.hpp"
#include "play/state/state.hpp"

namespace talvinor::master {

void Describe::Do() {
  state::Control& control = st->Control;
  if (control.Mode != state::ModeDescribe) return;
  // Checked before drawing, so the mode ends in the pass after the last dismissal, with no box
  // drawn then.
  if (control.Descripts.empty()) {
    control.Mode = control.PreDescriptMode;
    if (control.Mode == state::ModeFreelook) ctx->UnlockOrient();
    control.DescriptDoneSem.Raise();
    return;
  }
  if (!txtimg) {
    txtimg = ctx->MakeStrImage(font::FontDescribe, ctx->LangGet(control.Descripts.front()), true,
                               ctx->VideoW() >> 1, 240, 240, 240)
                 .image;
  }
  drawDescript();
  // The box of the last description is still drawn in the pass that dismisses it.
  if (ctx->PollBtn(kBtnSecondary)) {
    control.Descripts.erase(control.Descripts.begin());
    txtimg.reset();
  } else if (ctx->PollBtn(kBtnMiddle)) {
    control.Descripts.clear();
    txtimg.reset();
  }
}

void Describe::drawDescript() {
  const std::int64_t w = txtimg ? txtimg->W0() : 0;
  const std::int64_t h = txtimg ? txtimg->H0() : 0;
  const std::int64_t x = -(w >> 1);
  const std::int64_t y = -(h >> 1);
  drawShadedFrame(*ctx, x - 4, y - 4, w, h, true, 240);
  ctx->DrawStrImage(txtimg, x, y, 0);
}

}  // namespace talvinor::master

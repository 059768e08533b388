#include "play/master/book.hpp"

#include <string>

#include "core/core.hpp"
#include "play/font.hpp"
#include "play/master/keys.hpp"
#include "play/state/state.hpp"

namespace talvinor::master {

Error Book::Prepare() {
  if (Error err = keep(ctx->LoadAnimage("master/paperpage.webp"), backgr)) return err;
  if (Error err = keep(ctx->LoadSound("master/pageturn"), pageturn)) return err;
  return {};
}

void Book::Do() {
  state::Control& control = st->Control;
  if (control.Mode != state::ModeRead) return;
  const auto pages = static_cast<std::int64_t>(control.Pages.size());
  if (!built) {
    // A reading request always names a page; an empty list reads as one empty page.
    const bool shown = control.PageSel >= 0 && control.PageSel < pages;
    const std::string text =
        shown ? ctx->LangGet(control.Pages[static_cast<std::size_t>(control.PageSel)]) : "";
    txtimg = ctx->MakeStrImage(font::FontBook, text, true, backgr->W0() - 32, 16, 16, 16).image;
    built = true;
    (void)ctx->PlaySound(pageturn);  // a silent page turn is no reason to stop
  }
  drawPage();

  const std::int64_t d = ctx->PollWheel();
  if (d > 0 && control.PageSel > 0) {
    --control.PageSel;
    dropPage();
  }
  // A wheel step down takes the place of the secondary button, which then stays unpolled.
  if (d < 0 || ctx->PollBtn(kBtnSecondary)) {
    if (control.PageSel + 1 < pages) {
      ++control.PageSel;
      dropPage();
    }
  }
  if (ctx->PollBtn(kBtnMiddle)) {
    dropPage();
    control.Mode = control.PreReadMode;
    if (control.Mode == state::ModeFreelook) ctx->UnlockOrient();
    control.ReadDoneSem.Raise();
  }
}

void Book::dropPage() {
  txtimg.reset();
  built = false;
}

void Book::drawPage() {
  const std::int64_t w = backgr->W0();
  const std::int64_t h = backgr->H0();
  const std::int64_t x = -(w >> 1);
  const std::int64_t y = -(h >> 1);
  drawShadedFrame(*ctx, x, y, w - 8, h - 8, false, 240);
  ctx->DrawAnimage(backgr, x, y, false, false);
  ctx->DrawStrImage(txtimg, x + 16, y + 4, 0);
}

}  // namespace talvinor::master

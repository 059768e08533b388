#include "play/locs/toweroom/bookmaster.hpp"

#include "core/core.hpp"
#include "play/master/keys.hpp"
#include "play/state/state.hpp"

namespace talvinor::toweroom {

Error Bookmaster::Prepare() {
  if (Error err = master::keep(ctx->LoadZone("toweroom/book"), zbook)) return err;
  return {};
}

void Bookmaster::Do() {
  state::Control& control = st->Control;
  if (control.Mode != state::ModeFixedlook || !ctx->DirInZone(zbook)) return;
  control.Zone = "book";
  control.Cursor = state::CursorRead;
  // Both buttons in one pass: the description comes first and is shown once the book closes.
  if (ctx->PollBtn(master::kBtnSecondary)) control.Describe({"book_dscr1"});
  if (ctx->PollBtn(master::kBtnPrimary))
    control.Read({"book_page1", "book_page2", "book_page3", "book_page4", "book_page5",
                  "book_page6", "book_page7"});
}

}  // namespace talvinor::toweroom

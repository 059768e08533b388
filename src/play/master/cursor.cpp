#include "play/master/cursor.hpp"

#include <cstddef>

#include "core/core.hpp"
#include "play/font.hpp"
#include "play/state/state.hpp"

namespace talvinor::master {

Error Cursor::Prepare() {
  std::array<video::AnimageRef, 12> loaded{};
  for (std::size_t i = 0; i < kPictures.size(); ++i) {
    if (Error err = keep(ctx->LoadAnimage(kPictures[i]), loaded[i])) return err;
  }
  curs = loaded;
  return {};
}

void Cursor::Do() {
  state::Control& control = st->Control;
  if (control.Mode == state::ModeFixedlook || control.Mode == state::ModeInventory) draw();
  // The hover state lasts one pass: the masters that want it set it again in the next one.
  if (control.Mode == state::ModeFixedlook) control.Cursor = state::CursorLook;
  if (control.Mode == state::ModeInventory) control.Cursor = state::CursorHand;
  control.Zone.clear();
}

std::string Cursor::Label() const {
  const state::Control& control = st->Control;
  std::string label;
  if (!control.Item.empty()) label = ctx->LangGet(control.Item) + " + ";
  return label + ctx->LangGet(control.Zone);
}

void Cursor::draw() {
  state::Control& control = st->Control;
  const auto [x, y] = ctx->MousePos();
  // An item in hand decides the shape, whatever the masters before chose.
  if (!control.Item.empty()) {
    control.Cursor = control.Zone.empty() ? state::CursorUse : state::CursorUseon;
  }
  const auto shape = static_cast<std::size_t>(control.Cursor);
  if (shape < curs.size() && curs[shape]) ctx->DrawAnimage(curs[shape], x, y, false, true);

  const std::string label = Label();
  // Drawn after the picture, so the label covers it; moved back onto the screen at the edges.
  if (!label.empty()) ctx->DrawStr(font::FontCursor, label, x + 8, y + 8, true, 255, 255, 0, 160);
}

}  // namespace talvinor::master

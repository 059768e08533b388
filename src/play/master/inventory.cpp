/*
 * Shows the carried items as a scrolling grid of slots over a darkened screen and handles picking
 * up, looking at and combining them. Prepare sizes the grid to the screen and loads one picture
 * per known item. Each Do draws the grid, then in inventory mode handles closing, row scrolling
 * and the two buttons. A hovered filled slot sets the control's label and the take cursor, which
 * look() and act() then read.
 */
#include "play/master/inventory.hpp"

#include <array>
#include <string_view>
#include <vector>

#include "core/core.hpp"
#include "core/low/low.hpp"
#include "play/master/keys.hpp"
#include "play/state/state.hpp"

namespace talvinor::master {

namespace {

// An item's name is also its label's text id, its picture "items/<name>.png" and its entry in
// the inventory list.
struct ItemInfo {
  const char* name;
  std::vector<std::string> looks;  // descriptions shown by the secondary button
  const char* sound;               // played after them; "" for none
};

// Built on the first call and kept for the program's life; look() scans it by name.
const std::array<ItemInfo, 7>& items() {
  static const std::array<ItemInfo, 7> table = {{
      {"bluejug", {"bluejug_dscr1"}, ""},
      {"globe", {"globe_dscr1"}, "dropmetal"},
      {"rodent", {"rodent_dscr1", "rodent_dscr2"}, "onecrick"},
      {"rodentinglobe", {"rodentinglobe_dscr1"}, ""},
      {"rodglbpaint", {"rodglbpaint_dscr1"}, ""},
      {"stonehead", {"stonehead_dscr1"}, ""},
      {"vase", {"vase_dscr1"}, ""},
  }};
  return table;
}

// What two items make together, by the key of their names in byte order joined with "_".
// A rule that removes nothing only describes.
struct Combination {
  // Must already be in combinationKey's order, or the rule never matches.
  const char* key;
  std::vector<std::string> removed;  // in this order
  const char* added;                 // appended to the inventory; "" for none
  std::vector<std::string> descripts;
  const char* sound;  // "" for none
};

const std::array<Combination, 3>& combinations() {
  static const std::array<Combination, 3> table = {{
      {"bluejug_rodentinglobe",
       {"bluejug", "rodentinglobe"},
       "rodglbpaint",
       {"rodentinglobe_cmb_bluejug_dscr1"},
       "cutlery"},
      {"globe_rodent",
       {"globe", "rodent"},
       "rodentinglobe",
       {"globe_cmb_rodent1", "globe_cmb_rodent2"},
       "glass"},
      {"rodent_vase", {}, "", {"rodent_cmb_vase"}, ""},
  }};
  return table;
}

// Sorting makes the key the same whichever item is held: ("rodent", "globe") and ("globe",
// "rodent") both give "globe_rodent".
std::string combinationKey(const std::string& a, const std::string& b) {
  return a < b ? a + "_" + b : b + "_" + a;
}

}  // namespace

Error Inventory::Prepare() {
  const std::int64_t w = ctx->VideoW();
  const std::int64_t h = ctx->VideoH();
  // With pitch P, a width w gives (w + 24) / P columns; the remainder of w + 24 is halved into
  // marginX below, centring the grid.
  ncols = (w + 24) / kPitch;
  nrows = (h + 24) / kPitch;
  marginX = (w + 24 - kPitch * ncols) / 2;
  marginY = (h + 24 - kPitch * nrows) / 2;
  winstart = 0;
  // Filled into a local map first, so a failed load leaves itemPicts as it was.
  std::map<std::string, video::AnimageRef, std::less<>> loaded;
  for (const ItemInfo& item : items()) {
    const std::string file = std::string("items/") + item.name + ".png";
    if (Error err = keep(ctx->LoadAnimage(file), loaded[item.name])) return err;
  }
  itemPicts = std::move(loaded);
  return {};
}

// Coordinates with the origin at the screen's middle: the margin shifted back by half the screen,
// plus one pitch per column or row.
std::pair<std::int64_t, std::int64_t> Inventory::SlotPos(std::int64_t row, std::int64_t col) const {
  return {marginX - ctx->VideoW() / 2 + kPitch * col, marginY - ctx->VideoH() / 2 + kPitch * row};
}

void Inventory::Do() {
  state::Control& control = st->Control;
  const bool open = control.Mode == state::ModeInventory;
  // A description asked for here is shown over the grid, which then takes no hover.
  if (open ||
      (control.Mode == state::ModeDescribe && control.PreDescriptMode == state::ModeInventory)) {
    drawGrid(open);
  }
  if (!open) return;

  // Every step below runs in this pass even when an earlier one changed the mode.
  if (ctx->PollKey(kKeyI) || ctx->PosOnEdge()) control.Mode = state::ModeFixedlook;
  const std::int64_t wheel = ctx->PollWheel();
  const auto count = static_cast<std::int64_t>(st->Playstate.Items.size());
  // Scrolls down one row only while the nrows * ncols window from winstart ends before the last
  // item: with 2 rows of 3 and 7 items, winstart goes from 0 to 3, then stays, since 3 + 6 is not
  // below 7.
  if (wheel < 0 || ctx->PollKey(kKeyDown)) {
    if (winstart + nrows * ncols < count) winstart += ncols;
  }
  if (wheel > 0 || ctx->PollKey(kKeyUp)) {
    if (winstart >= ncols) winstart -= ncols;
  }
  if (ctx->PollBtn(kBtnSecondary)) look();
  if (ctx->PollBtn(kBtnPrimary)) act();
}

void Inventory::drawGrid(bool hover) {
  state::Control& control = st->Control;
  const std::int64_t w = ctx->VideoW();
  const std::int64_t h = ctx->VideoH();
  ctx->DrawRect(-(w / 2), -(h / 2), w, h, 0, 0, 0, 192, true);
  const std::vector<std::string>& carried = st->Playstate.Items;
  for (std::int64_t r = 0; r < nrows; ++r) {
    for (std::int64_t c = 0; c < ncols; ++c) {
      const auto [x, y] = SlotPos(r, c);
      const std::int64_t i = winstart + r * ncols + c;
      bool highlighted = false;
      if (i < static_cast<std::int64_t>(carried.size())) {
        const std::string& name = carried[static_cast<std::size_t>(i)];
        // A carried item with no picture leaves its slot unfilled but still hoverable.
        if (const auto found = itemPicts.find(name); found != itemPicts.end()) {
          ctx->DrawAnimage(found->second, x, y, true, false);
        }
        if (hover && ctx->PosInRect(x, y, kSlot, kSlot)) {
          control.Zone = name;
          control.Cursor = state::CursorTake;
          highlighted = true;
        }
      } else {
        ctx->DrawRect(x, y, kSlot, kSlot, 0, 0, 0, 192, true);
      }
      drawSlotFrame(x, y, highlighted);
    }
  }
}

void Inventory::drawSlotFrame(std::int64_t x, std::int64_t y, bool highlighted) {
  for (std::int64_t i = 1; i <= 4; ++i) {
    // Four nested outlines, darker outward: grey 64, 48, 32, 16 for i = 1..4, doubled to 128..32
    // when highlighted.
    const auto grey = static_cast<std::uint8_t>((80 - 16 * i) * (highlighted ? 2 : 1));
    ctx->DrawRect(x - i, y - i, kSlot + 2 * i, kSlot + 2 * i, grey, grey, grey, 224, false);
  }
}

void Inventory::look() {
  const std::string& hovered = st->Control.Zone;
  for (const ItemInfo& item : items()) {
    // Over no item or an unknown one the loop finds nothing, and the button does nothing.
    if (hovered != item.name) continue;
    st->Control.Describe(item.looks);
    if (*item.sound != '\0') (void)ctx->LoadPlaySound(item.sound);  // may be silent
    return;
  }
}

void Inventory::act() {
  state::Control& control = st->Control;
  // The primary button picks up, puts down, rejects combining an item with itself, or combines,
  // depending on the hand and the hovered slot.
  if (control.Item.empty()) {
    control.Item = control.Zone;  // over no item the hand stays empty
  } else if (control.Zone.empty()) {
    control.Item.clear();
  } else if (control.Item == control.Zone) {
    control.Describe({"comb_fail_self"});
  } else {
    combine(control.Item, control.Zone);
  }
}

void Inventory::combine(const std::string& held, const std::string& other) {
  state::Control& control = st->Control;
  const std::string key = combinationKey(held, other);
  for (const Combination& rule : combinations()) {
    if (key != rule.key) continue;
    // The test is on the added item: a rule with none keeps both items and the hand.
    if (*rule.added != '\0') {
      for (const std::string& name : rule.removed) st->Playstate.RemItem(name);
      st->Playstate.AddItem(rule.added);
      control.Item.clear();
    }
    control.Describe(rule.descripts);
    if (*rule.sound != '\0') (void)ctx->LoadPlaySound(rule.sound);
    return;
  }
  // No rule for the pair: one of three failure descriptions is picked at random, and the hand
  // keeps its item.
  control.Describe({low::RandStr({"comb_fail1", "comb_fail2", "comb_fail3"})});
}

}  // namespace talvinor::master

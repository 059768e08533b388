/*
 * Builds the main menu afresh on each call, on the Local record of the running "META" visit, and
 * runs it through runScreen. Each pass draws the available items around the centre, then polls the
 * hotkeys, then the arrow moves, then Return. Which items are available is fixed when the Menu is
 * built. The item is in game only when gameInProgress holds, and with slots only when the save
 * list is not empty. Activation either changes the Playstate and returns the empty name, or
 * returns the name of a sub-screen.
 */
#include "play/meta/menu.hpp"

#include <array>
#include <cstdint>

#include "core/core.hpp"
#include "play/font.hpp"
#include "play/meta/keys.hpp"
#include "play/meta/local.hpp"
#include "play/meta/meta.hpp"
#include "play/meta/screen.hpp"
#include "play/state/state.hpp"

namespace talvinor::meta {

namespace {
// Also the horizontal offset of "load" and "save", so their boxes sit right beside "quit" on
// either side.
constexpr std::int64_t kItemWidth = 120;

// When an item is shown, and when an edge towards it exists.
enum class Shown { Always, InGame, WithSlots };

// x is in pixels from the screen centre. ySteps is multiplied by the menu step, the font height
// plus 8: with a 16-pixel font, "new" at 2 steps sits 48 pixels below the centre.
struct Item {
  const char* name;
  const char* label;
  std::int64_t x;
  std::int64_t ySteps;  // y in menu steps
  Shown shown;
};

// In drawing order.
constexpr std::array<Item, 6> kItems = {{
    {"quit", "meta_quit", 0, 0, Shown::Always},
    {"help", "meta_help", 0, 1, Shown::Always},
    {"load", "meta_load", kItemWidth, 0, Shown::WithSlots},
    {"resume", "meta_resume", 0, -1, Shown::InGame},
    {"save", "meta_save", -kItemWidth, 0, Shown::InGame},
    {"new", "meta_new", 0, 2, Shown::Always},
}};

// The hotkeys, in polling order.
struct Hotkey {
  std::int64_t key;
  const char* item;
  Shown needs;
};
// A later hotkey pressed in the same pass overwrites an earlier one's selection: Q and N together
// leave "new" selected.
constexpr std::array<Hotkey, 6> kHotkeys = {{
    {kKeyQ, "quit", Shown::Always},
    {kKeyH, "help", Shown::Always},
    {kKeyL, "load", Shown::WithSlots},
    {kKeyR, "resume", Shown::InGame},
    {kKeyS, "save", Shown::InGame},
    {kKeyN, "new", Shown::Always},
}};

// The moves of the arrow keys, polled in the order of the directions; the target's own
// condition decides whether an edge exists.
struct Edge {
  const char* from;
  const char* to;
};
struct Direction {
  const char* name;
  std::array<Edge, 3> edges;  // unused entries are empty
};
// Only the first edge whose source matches the selection is taken, because pollMoves breaks after
// it. Up from "new" stops at "help" instead of chaining on through "quit" to "resume".
constexpr std::array<Direction, 4> kDirections = {{
    {"right", {{{"save", "quit"}, {"quit", "load"}, {"", ""}}}},
    {"up", {{{"new", "help"}, {"help", "quit"}, {"quit", "resume"}}}},
    {"left", {{{"load", "quit"}, {"quit", "save"}, {"", ""}}}},
    {"down", {{{"resume", "quit"}, {"quit", "help"}, {"help", "new"}}}},
}};

// Any name not in kItems, the empty name included, counts as always shown.
Shown shownOf(const std::string& item) {
  for (const Item& i : kItems) {
    if (item == i.name) return i.shown;
  }
  return Shown::Always;
}

class Menu {
 public:
  // The save list only changes on the save screen, which returns to the menu through a new call,
  // so slots_ is fresh for every menu run.
  Menu(core::Context& ctx, state::States& st, Local& local)
      : ctx_(ctx),
        st_(st),
        local_(local),
        step_(ctx.FontHeight(font::FontMenu) + 8),
        inGame_(gameInProgress(st.Playstate)),
        slots_(!local.savenames.empty()) {}

  // Hotkeys and arrows are applied before Return in the same pass, so pressing Return together
  // with a hotkey activates the hotkey's item.
  Result<std::string> Run(std::string selected) {
    sel_ = std::move(selected);
    return runScreen<Result<std::string>>(
        ctx_, st_, [this] { draw(); },
        [this]() -> std::optional<Result<std::string>> {
          pollHotkeys();
          pollMoves();
          if (ctx_.PollKey(kKeyReturn) || ctx_.PollKey(kKeyPadEnter)) return activate();
          return std::nullopt;
        });
  }

 private:
  bool available(Shown shown) const {
    switch (shown) {
      case Shown::InGame:
        return inGame_;
      case Shown::WithSlots:
        return slots_;
      case Shown::Always:
        break;
    }
    return true;
  }

  // Only available items are drawn; the framed one is the one whose name equals the selection.
  void draw() {
    ctx_.DrawAnimage(local_.backgr, 0, 0, true, true);
    ctx_.DrawAnimage(local_.title, 0, -200, true, true);
    for (const Item& item : kItems) {
      if (!available(item.shown)) continue;
      drawFramedCenteredStr(ctx_, item.x, item.ySteps * step_, kItemWidth, step_,
                            ctx_.LangGet(item.label), sel_ == item.name);
    }
  }

  // Every hotkey is polled in every pass, so one that is unavailable is still used up.
  void pollHotkeys() {
    for (const Hotkey& hotkey : kHotkeys) {
      if (ctx_.PollKey(hotkey.key) && available(hotkey.needs)) {
        playtick(ctx_, local_);
        sel_ = hotkey.item;
      }
    }
  }

  void pollMoves() {
    for (const Direction& direction : kDirections) {
      // Polls and consumes this direction's keys even when no edge leads anywhere from the
      // selection.
      if (!pollKeyMove(ctx_, direction.name)) continue;
      for (const Edge& edge : direction.edges) {
        if (sel_ == edge.from && available(shownOf(edge.to))) {
          sel_ = edge.to;
          playtick(ctx_, local_);
          break;
        }
      }
    }
  }

  // "quit", "resume" and "new" return the empty name, which ends runScreens. Any other selection
  // plays the drop sound and is returned as the sub-screen to open.
  Result<std::string> activate() {
    state::Playstate& ps = st_.Playstate;
    if (sel_ == "quit") {
      ps.Terminate = true;
    } else if (sel_ == "resume") {
      // Leaves for the location "META" was entered from.
      ps.NextLoc = ps.PrevLoc;
    } else if (sel_ == "new") {
      // Replacing the whole Playstate before Begin drops every earlier field, Terminate and the
      // locations included.
      ps = state::Playstate{};
      ps.Begin();
    } else {
      (void)ctx_.PlaySound(local_.wdrop);
      return sel_;
    }
    return std::string();
  }

  core::Context& ctx_;
  state::States& st_;
  Local& local_;
  const std::int64_t step_;
  const bool inGame_;
  const bool slots_;
  std::string sel_;
};
}  // namespace

// Fails outside a "META" visit, where no Local record exists.
Result<std::string> menu(core::Context& ctx, state::States& st, std::string selected) {
  auto local = localOf(st);
  if (!local) return std::unexpected(local.error());
  return Menu(ctx, st, **local).Run(std::move(selected));
}

bool pollKeyMove(core::Context& ctx, const std::string& direction) {
  // Because of the short-circuit, the keypad twin is polled only when the arrow key itself was not
  // pressed.
  if (direction == "right") return ctx.PollKey(kKeyRight) || ctx.PollKey(kKeyPad6);
  if (direction == "up") return ctx.PollKey(kKeyUp) || ctx.PollKey(kKeyPad8);
  if (direction == "left") return ctx.PollKey(kKeyLeft) || ctx.PollKey(kKeyPad4);
  if (direction == "down") return ctx.PollKey(kKeyDown) || ctx.PollKey(kKeyPad2);
  // An unknown direction name polls no key at all.
  return false;
}

}  // namespace talvinor::meta

/*
 * Runs the location "META". It adds the menu texts, makes the visit's Local record in the shared
 * state, lists the saves, loads the optional media, then switches between the menu and its
 * sub-screens until one returns the empty name. The Local record must exist before any screen
 * runs, since every screen finds it through localOf. The file also holds the row drawing and the
 * alternating tick used by all the meta screens.
 */
#include "play/meta/meta.hpp"

#include "core/core.hpp"
#include "play/colour.hpp"
#include "play/font.hpp"
#include "play/meta/help.hpp"
#include "play/meta/local.hpp"
#include "play/meta/menu.hpp"
#include "play/meta/saveload.hpp"
#include "play/state/state.hpp"

namespace talvinor::meta {

namespace {
constexpr colour::Colour kBright = colour::kLightGrey;
constexpr colour::Colour kDark = colour::kDarkGrey;

// Each failed load leaves its default, empty reference in Local.
void loadMedia(core::Context& ctx, Local& local) {
  // Pictures, music and sounds are optional: what fails to load is neither shown nor heard.
  if (auto picture = ctx.LoadAnimage("meta/backgr_menu.png")) local.backgr = *picture;
  if (auto picture = ctx.LoadAnimage("meta/title.png")) local.title = *picture;
  (void)ctx.LoadPlayMusic("ethermood");
  // A sound that fails to load becomes an empty SoundRef rather than an error.
  auto sound = [&](const char* name) {
    auto loaded = ctx.LoadSound(name);
    return loaded ? *loaded : audio::SoundRef();
  };
  local.cticks = {sound("meta/ctick1"), sound("meta/ctick2")};
  local.wdrop = sound("meta/wdrop");
  local.wdrop_rev = sound("meta/wdrop_rev");
  local.sonar = sound("meta/sonar");
  local.steam = sound("meta/steam");
  local.zippo = sound("meta/zippo");
  local.zippo_rev = sound("meta/zippo_rev");
}

// Runs the sub-screens, from the menu, until one of them returns the empty name.
Error runScreens(core::Context& ctx, state::States& st, std::string selected) {
  std::string screen = "menu";
  while (!screen.empty()) {
    // A screen name other than these leaves next empty, which ends the loop.
    Result<std::string> next = std::string();
    if (screen == "menu") {
      next = menu(ctx, st, selected);
    } else if (screen == "help") {
      next = help(ctx, st);
    } else if (screen == "save" || screen == "load") {
      next = saveload(ctx, st, screen == "load");
    }
    if (!next) return next.error();
    // Coming back from a sub-screen, its name becomes the menu's selection: after help returns
    // "menu", "help" is framed.
    if (screen != "menu") selected = screen;
    screen = *next;
  }
  return {};
}
}  // namespace

Error Meta(core::Context& ctx, state::States& st) {
  if (Error err = ctx.LangAdd("meta.json")) return err;
  // Made before getSaveNames and the screens, which all reach the record through localOf.
  Local& local = st.Local.Make<Local>();
  local.Init();
  if (Error err = local.getSaveNames()) return err;
  loadMedia(ctx, local);
  // The menu starts on "resume" in a game, otherwise on "quit".
  if (Error err = runScreens(ctx, st, gameInProgress(st.Playstate) ? "resume" : "quit")) return err;
  // Reached only after a normal end; an error returns before Stop and Clean.
  ctx.Stop();
  ctx.Clean();
  return {};
}

bool gameInProgress(const state::Playstate& ps) {
  // True for any PrevLoc except these two names, an empty one included.
  return ps.PrevLoc != "INTRO" && ps.PrevLoc != "CREDITS";
}

Result<Local*> localOf(state::States& st) {
  Local* local = st.Local.As<Local>();
  // As gives null when the state's Local holds no meta Local record.
  if (local == nullptr) return Fail("The meta screens run only inside META");
  return local;
}

void drawFramedCenteredStr(core::Context& ctx, std::int64_t x, std::int64_t y, std::int64_t w,
                           std::int64_t h, const std::string& text, bool framed) {
  // The frame lies one pixel outside the box: for w 120 at x 0 it spans from -61 to 60, 122 pixels
  // wide.
  if (framed)
    ctx.DrawRect(x - w / 2 - 1, y - h / 2 - 1, w + 2, h + 2, kBright.r, kBright.g, kBright.b,
                 kBright.a, false);
  const video::StrImage str =
      ctx.MakeStrImage(font::FontMenu, text, false, 0, kBright.r, kBright.g, kBright.b);
  // Centred by subtracting half the image's size; nothing is drawn when no image was made.
  if (str.image) ctx.DrawStrImage(str.image, x - str.w / 2, y - str.h / 2, 0);
}

void drawFramedLeftStr(core::Context& ctx, std::int64_t x, std::int64_t y, std::int64_t w,
                       std::int64_t h, const std::string& text, bool framed, bool bright) {
  const colour::Colour c = bright ? kBright : kDark;
  if (framed) ctx.DrawRect(x - 1, y - h / 2 - 1, w + 2, h + 2, c.r, c.g, c.b, c.a, false);
  video::StrImage str = ctx.MakeStrImage(font::FontMenu, text, false, 0, c.r, c.g, c.b);
  // A text too wide is rendered again as the prefix that FitStr says fits: for w 624, that is 616
  // pixels.
  if (str.w > leftStrRoom(w)) {
    const std::size_t fits = ctx.FitStr(font::FontMenu, text, leftStrRoom(w));
    str = ctx.MakeStrImage(font::FontMenu, text.substr(0, fits), false, 0, c.r, c.g, c.b);
  }
  // Drawn 4 pixels inside the box's left edge, the margin that leftStrRoom subtracts on each side.
  if (str.image) ctx.DrawStrImage(str.image, x + 4, y - str.h / 2, 0);
}

void playtick(core::Context& ctx, Local& local) {
  (void)ctx.PlaySound(local.cticks[local.itick]);
  // Flips itick between 0 and 1, so the index stays inside cticks as long as it starts at 0 or 1.
  local.itick = 1 - local.itick;
}

}  // namespace talvinor::meta

#include "play/play.hpp"

#include "core/core.hpp"
#include "play/font.hpp"
#include "play/locs/cave/cave.hpp"
#include "play/locs/dummy/dummy.hpp"
#include "play/locs/sponge/sponge.hpp"
#include "play/locs/toweroof/toweroof.hpp"
#include "play/locs/toweroom/toweroom.hpp"
#include "play/locs/wimpfen/wimpfen.hpp"
#include "play/meta/credits.hpp"
#include "play/meta/intro.hpp"
#include "play/meta/meta.hpp"
#include "play/state/state.hpp"

namespace talvinor::play {

LocationTable Locations() {
  return {
      // The screens around the game.
      {"INTRO", meta::Intro},
      {"META", meta::Meta},
      {"CREDITS", meta::Credits},
      // The game's places.
      {"sponge", sponge::Play},
      {"cave", cave::Play},
      {"toweroom", toweroom::Play},
      {"toweroof", toweroof::Play},
      {"wimpfen", wimpfen::Play},
      // The bare place, which no screen or exit leads to.
      {"DUMMY", dummy::Play},
  };
}

Error Play(core::Context& ctx) {
  if (Error err = font::LoadFonts(ctx)) return err;
  state::States st;
  st.Playstate.Init();
  return Run(ctx, st, Locations());
}

Error Run(core::Context& ctx, state::States& st, const LocationTable& table) {
  // Read afresh before every location: the menu replaces the whole progress record for a new
  // or a loaded game.
  while (!st.Playstate.Terminate) {
    if (Error err = prePlay(ctx, st)) return err;
    const auto location = table.find(st.Playstate.Loc);
    if (location == table.end()) return Error("Unknown location: " + st.Playstate.Loc);
    if (Error err = location->second(ctx, st)) return err;
    if (Error err = postPlay(ctx, st)) return err;
  }
  return {};
}

Error prePlay(core::Context& ctx, state::States& st) {
  if (Error err = ctx.LangAdd("items.json")) return err;
  st.Control = state::Control{};
  st.Local.Reset();
  return {};
}

Error postPlay(core::Context& ctx, state::States& st) {
  state::Playstate& ps = st.Playstate;
  ps.PrevLoc = ps.Loc;
  ps.Loc = ps.NextLoc;
  ps.NextLoc.clear();
  ctx.Shotscreen();
  ctx.Stop();
  ctx.Clean();
  return {};
}

}  // namespace talvinor::play

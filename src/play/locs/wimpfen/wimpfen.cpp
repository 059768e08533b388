#include "play/locs/wimpfen/wimpfen.hpp"

#include <memory>

#include "core/core.hpp"
#include "play/locs/passes.hpp"
#include "play/locs/wimpfen/ambient.hpp"
#include "play/locs/wimpfen/exits.hpp"
#include "play/locs/wimpfen/explodes.hpp"
#include "play/locs/wimpfen/troop.hpp"
#include "play/master/master.hpp"
#include "play/state/state.hpp"

namespace talvinor::wimpfen {

Error Play(core::Context& ctx, state::States& st) {
  if (Error err = ctx.LangAdd("wimpfen.json")) return err;
  st.Control.Init(state::ViewFixed);
  st.Local.Make<Local>();

  // A picture that fails to load counts as 0 x 0: the blurred copy then fills every frame.
  video::AnimageRef picture;
  if (auto loaded = ctx.LoadAnimage("wimpfen/wimpfen.webp")) picture = *loaded;
  const std::int64_t w = picture ? picture->W0() : 0;
  const std::int64_t h = picture ? picture->H0() : 0;

  // The view never turns here; music and loops come with the ambience master.
  ctx.LockOrient();

  master::Mastermind mm;
  mm.Add(std::make_unique<Exitsmaster>(), std::make_unique<Explodesmaster>(),
         std::make_unique<Troopmaster>(), std::make_unique<Ambientmaster>());
  mm.AddCommons();
  if (Error err = mm.Start(ctx, st)) return err;

  if (!st.Playstate.WimpfenVisited) {
    st.Playstate.WimpfenVisited = true;
    st.Control.Describe({"visit_dscr1", "visit_dscr2", "visit_dscr3"});
  }

  locs::RunPasses(ctx, st, mm, [&] {
    // Both draws do nothing while the draw lock holds: once per presented frame, under the
    // masters' drawing.
    if (ctx.VideoW() > w || ctx.VideoH() > h) ctx.DrawBlurScreenshot();
    ctx.DrawAnimage(picture, 0, 0, false, true);
  });
  return {};
}

}  // namespace talvinor::wimpfen

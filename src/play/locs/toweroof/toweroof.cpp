#include "play/locs/toweroof/toweroof.hpp"

#include "core/core.hpp"
#include "play/locs/passes.hpp"
#include "play/locs/toweroof/exits.hpp"
#include "play/master/master.hpp"
#include "play/state/state.hpp"

namespace talvinor::toweroof {

Error Play(core::Context& ctx, state::States& st) {
  if (Error err = ctx.LangAdd("toweroof.json")) return err;
  st.Control.Init(state::ViewPanorama);
  const Local& local = st.Local.Make<Local>();

  // Pictures and sounds are optional: what fails to load is neither shown nor heard.
  if (auto pano = ctx.LoadAnimage("toweroof/toweroof.webp")) ctx.PanAnimage(*pano, 0, 0, false);
  (void)ctx.LoadPlayMusic("isladelsol");
  if (auto wind = ctx.LoadSound("loops/windloop")) (void)ctx.PlaySoundLoop(*wind);
  (void)ctx.LoadPlaySound("walk_tower");

  if (st.Playstate.PrevLoc == "toweroom") ctx.SetOrient(0, 0);
  ctx.UnlockOrient();

  master::Mastermind mm;
  mm.Add(std::make_unique<Exitsmaster>());
  mm.AddCommons();
  if (Error err = mm.Start(ctx, st)) return err;

  if (!st.Playstate.RoofVisited) {
    st.Playstate.RoofVisited = true;
    st.Control.Describe({"visit_dscr1"});
    ctx.LockOrient();  // the view holds still until the text is dismissed
  }

  locs::RunPanoramaPasses(ctx, st, mm);
  // After the ending the picture left for the credits' crossfade is black.
  if (local.faded) ctx.VideoForceClear();
  return {};
}

}  // namespace talvinor::toweroof

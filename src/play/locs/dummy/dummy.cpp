#include "play/locs/dummy/dummy.hpp"

#include "core/core.hpp"
#include "play/locs/passes.hpp"
#include "play/master/master.hpp"
#include "play/state/state.hpp"

namespace talvinor::dummy {

Error Play(core::Context& ctx, state::States& st) {
  // The bare location shares the texts of the start location.
  if (Error err = ctx.LangAdd("sponge.json")) return err;
  st.Control.Init(state::ViewPanorama);

  // Pictures and sounds are optional: what fails to load is neither shown nor heard.
  if (auto pano = ctx.LoadAnimage("planesph/planesph.webp")) ctx.PanAnimage(*pano, 0, 0, false);
  (void)ctx.LoadPlayMusic("danses");
  if (auto wind = ctx.LoadSound("loops/windloop")) (void)ctx.PlaySoundLoop(*wind);

  if (st.Playstate.PrevLoc == "north") ctx.SetOrient(150, 20);
  ctx.UnlockOrient();

  master::Mastermind mm;
  mm.AddCommons();
  if (Error err = mm.Start(ctx, st)) return err;
  locs::RunPanoramaPasses(ctx, st, mm);
  return {};
}

}  // namespace talvinor::dummy

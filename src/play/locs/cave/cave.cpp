#include "play/locs/cave/cave.hpp"

#include "core/core.hpp"
#include "play/locs/cave/exits.hpp"
#include "play/locs/cave/face.hpp"
#include "play/locs/passes.hpp"
#include "play/master/master.hpp"
#include "play/state/state.hpp"

namespace talvinor::cave {

Error Play(core::Context& ctx, state::States& st) {
  if (Error err = ctx.LangAdd("cave.json")) return err;
  st.Control.Init(state::ViewPanorama);
  st.Local.Make<Local>();

  // The troop's taking of the drawing opens the holes into the void: another picture, another
  // music and ambience. Pictures and sounds are optional.
  const bool holes = st.Playstate.TroopTakenDraw;
  if (auto pano =
          ctx.LoadAnimage(holes ? "cave/fractalcave_holes.webp" : "cave/fractalcave.webp")) {
    ctx.PanAnimage(*pano, 0, 0, false);
  }
  (void)ctx.LoadPlayMusic(holes ? "november" : "danses");
  if (auto loop = ctx.LoadSound(holes ? "loops/ghostscream" : "loops/usteam_vent")) {
    (void)ctx.PlaySoundLoop(*loop);
  }
  (void)ctx.LoadPlaySound("walk_cave");

  if (st.Playstate.PrevLoc == "sponge") ctx.SetOrient(-110, 0);
  ctx.UnlockOrient();

  master::Mastermind mm;
  mm.Add(std::make_unique<Exitsmaster>(), std::make_unique<Facemaster>());
  mm.AddCommons();
  if (Error err = mm.Start(ctx, st)) return err;

  if (!st.Playstate.CaveVisited) {
    st.Playstate.CaveVisited = true;
    st.Control.Describe({"visit_dscr1", "visit_dscr2"});
    ctx.LockOrient();  // the view holds still until the texts are dismissed
  }

  locs::RunPanoramaPasses(ctx, st, mm);
  return {};
}

}  // namespace talvinor::cave

#include "play/locs/toweroom/toweroom.hpp"

#include <memory>

#include "core/core.hpp"
#include "play/locs/passes.hpp"
#include "play/locs/toweroom/bookmaster.hpp"
#include "play/locs/toweroom/doormaster.hpp"
#include "play/master/master.hpp"
#include "play/state/state.hpp"

namespace talvinor::toweroom {

namespace {
constexpr std::int64_t kFadeInMs = 4000;
}

Error Play(core::Context& ctx, state::States& st) {
  if (Error err = ctx.LangAdd("toweroom.json")) return err;
  st.Control.Init(state::ViewPanorama);
  Local& local = st.Local.Make<Local>();

  // The picture and the music are optional: what fails to load is neither shown nor heard.
  if (auto pano = ctx.LoadAnimage("toweroom/toweroom.webp")) ctx.PanAnimage(*pano, 0, 0, false);
  (void)ctx.LoadPlayMusic("isladelsol");

  if (st.Playstate.PrevLoc == "cave") ctx.SetOrient(-90, 0);
  ctx.UnlockOrient();

  master::Mastermind mm;
  mm.Add(std::make_unique<Bookmaster>(), std::make_unique<Doormaster>());
  mm.AddCommons();
  if (Error err = mm.Start(ctx, st)) return err;

  if (!st.Playstate.RoomVisited) {
    st.Playstate.RoomVisited = true;
    ctx.LockOrient();
    st.Control.StartPassive();
    st.Control.Fade(state::DoneSem(local.fadeinDone), kFadeInMs, false, true);
  }

  locs::RunPanoramaPasses(ctx, st, mm, [&] {
    if (local.fadeinDone) {
      // The room has faded in: free look, the view still held until the text is dismissed.
      local.fadeinDone = false;
      st.Control.EndPassive();
      st.Control.Describe({"visit_dscr1"});
    }
  });
  return {};
}

}  // namespace talvinor::toweroom

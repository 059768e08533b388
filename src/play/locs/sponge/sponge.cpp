#include "play/locs/sponge/sponge.hpp"

#include "core/core.hpp"
#include "play/locs/passes.hpp"
#include "play/locs/sponge/exits.hpp"
#include "play/locs/sponge/well.hpp"
#include "play/master/master.hpp"
#include "play/state/state.hpp"

namespace talvinor::sponge {

namespace {

constexpr std::int64_t kOpeningMs = 5000;

// The opening of a new game: from straight up, the view turns down to the horizon while the
// picture fades in from black; nothing but quitting and the telemetry acts meanwhile.
void startOpening(core::Context& ctx, state::States& st, Local& local) {
  st.Playstate.Begun = true;
  ctx.SetOrient(-160, 90);
  ctx.LockOrient();
  st.Control.StartPassive();
  st.Control.Rotate(state::DoneSem{}, 20, 0, kOpeningMs, true);
  st.Control.Fade(state::DoneSem{local.fadeinDone}, kOpeningMs, false, true);
  (void)ctx.LoadPlaySound("buzzlet");
}

}  // namespace

Error Play(core::Context& ctx, state::States& st) {
  if (Error err = ctx.LangAdd("sponge.json")) return err;
  st.Control.Init(state::ViewPanorama);
  Local& local = st.Local.Make<Local>();

  // Pictures and sounds are optional: what fails to load is neither shown nor heard.
  if (auto pano = ctx.LoadAnimage("sponge/mengersponge.webp")) ctx.PanAnimage(*pano, 0, 0, false);
  (void)ctx.LoadPlayMusic("danses");
  if (auto wind = ctx.LoadSound("loops/windloop")) (void)ctx.PlaySoundLoop(*wind);
  // The painted view of the square, into which the painting's exit zooms.
  if (auto painting = ctx.LoadPiece("sponge", "wimpfen", "wimpfen.png")) {
    ctx.PanPiece(*painting, false);
  }

  if (st.Playstate.PrevLoc == "cave") {
    ctx.SetOrient(150, 0);
  } else if (st.Playstate.PrevLoc == "wimpfen") {
    ctx.SetOrient(170, -30);
  }
  ctx.UnlockOrient();

  if (!st.Playstate.Begun) {
    startOpening(ctx, st, local);
  } else {
    (void)ctx.LoadPlaySound("walk_sponge");
  }

  master::Mastermind mm;
  mm.Add(std::make_unique<Exitsmaster>(), std::make_unique<Wellmaster>());
  mm.AddCommons();
  if (Error err = mm.Start(ctx, st)) return err;
  locs::RunPanoramaPasses(ctx, st, mm, [&] {
    if (local.fadeinDone) {
      // The opening is over: free look again, the view held still for the visit texts.
      local.fadeinDone = false;
      st.Control.EndPassive();
      st.Control.Describe({"visit_dscr1", "visit_dscr2", "visit_dscr3"});
    }
  });
  return {};
}

}  // namespace talvinor::sponge

/*
 * Runs a location's frame loop until the exit flag is set. The panorama form supplies the panorama
 * at the current orientation as the view.
 */
#include "play/locs/passes.hpp"

namespace talvinor::locs {

void RunPasses(core::Context& ctx, state::States& st, master::Mastermind& mm,
               const std::function<void()>& drawView, const std::function<void()>& check) {
  // The flag is read only here, so the pass that sets the exit still runs the masters and the draw
  // lock.
  while (!st.Control.Exit) {
    ctx.Sync();
    drawView();
    if (check) check();
    mm.Do();
    ctx.LockDraw();
  }
  mm.Stop();
}

void RunPanoramaPasses(core::Context& ctx, state::States& st, master::Mastermind& mm,
                       const std::function<void()>& check) {
  RunPasses(
      ctx, st, mm, [&] { ctx.DrawPanForOrient(); }, check);
}

}  // namespace talvinor::locs

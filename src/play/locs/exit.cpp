/*
 * Provides the one exit test that the location exit masters call once per pass for each exit zone.
 */
#include "play/locs/exit.hpp"

#include "play/master/keys.hpp"

namespace talvinor::locs {

bool PanoramaExit(core::Context& ctx, state::States& st, const world::ZoneRef& zone,
                  const std::string& label, state::CursorMode cursor, const std::string& next) {
  if (st.Control.Mode != state::ModeFixedlook || !zone || !st.Control.NoItem() ||
      !ctx.DirInZone(zone))
    return false;
  st.Control.Zone = label;
  st.Control.Cursor = cursor;
  // The click only requests the exit. The frame loop still finishes this pass.
  if (ctx.PollBtn(master::kBtnPrimary)) st.Exit(next);
  return true;
}

}  // namespace talvinor::locs

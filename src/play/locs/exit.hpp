#pragma once

#include <string>

#include "core/core.hpp"
#include "core/world/zone.hpp"
#include "play/state/state.hpp"

namespace talvinor::locs {

// One way out of a panorama location, for the exit masters: in fixed look, with nothing in
// hand and the pointer's direction in the zone, it shows the label and the cursor for this
// pass, and a primary click leaves for `next`. A zone that failed to load never holds the
// pointer. Returns whether the pointer was over the exit.
bool PanoramaExit(core::Context& ctx, state::States& st, const world::ZoneRef& zone,
                  const std::string& label, state::CursorMode cursor, const std::string& next);

}  // namespace talvinor::locs

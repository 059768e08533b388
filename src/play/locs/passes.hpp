#pragma once

#include <functional>

#include "core/core.hpp"
#include "play/master/master.hpp"
#include "play/state/state.hpp"

namespace talvinor::locs {

// A place's frame loop, until a master sets the exit: the clock, the input and the frame gate;
// the view; the place's own per-pass check, if it has one; the masters; the draw lock. Then the
// masters are stopped. The last picture drawn stays in the buffer for the location loop's
// screenshot.
void RunPasses(core::Context& ctx, state::States& st, master::Mastermind& mm,
               const std::function<void()>& drawView, const std::function<void()>& check = {});

// The same for a panorama place, whose view is the panorama at the current orientation.
void RunPanoramaPasses(core::Context& ctx, state::States& st, master::Mastermind& mm,
                       const std::function<void()>& check = {});

}  // namespace talvinor::locs

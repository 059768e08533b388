#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/error.hpp"
#include "play/forward.hpp"

namespace talvinor::play {

// Runs one location or meta screen to its end, after which it has named the next location in
// the game state or set the terminate flag.
using LocationFn = std::function<Error(core::Context&, state::States&)>;
using LocationTable = std::map<std::string, LocationFn, std::less<>>;

// The location names the game knows, with their functions.
[[nodiscard]] LocationTable Locations();

// The location loop of the game: loads the fonts, then plays one location after another from
// the intro until the terminate flag is set.
[[nodiscard]] Error Play(core::Context& ctx);

// The loop itself, over a given game state and table, from the state's current location.
[[nodiscard]] Error Run(core::Context& ctx, state::States& st, const LocationTable& table);

// Before every location: the item texts, a new interaction state and no own record.
[[nodiscard]] Error prePlay(core::Context& ctx, state::States& st);
// After every location that ended without error: the names move along, the last picture is
// kept for the next location's crossfade, and what the location loaded is released.
[[nodiscard]] Error postPlay(core::Context& ctx, state::States& st);

}  // namespace talvinor::play

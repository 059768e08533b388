#pragma once

#include "core/error.hpp"
#include "play/forward.hpp"

namespace talvinor::dummy {

// The bare location: a panorama with music and a wind loop, and only the common masters. No
// screen or exit of the game leads here.
[[nodiscard]] Error Play(core::Context& ctx, state::States& st);

}  // namespace talvinor::dummy

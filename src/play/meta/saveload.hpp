#pragma once

#include <string>

#include "core/error.hpp"
#include "play/forward.hpp"

namespace talvinor::meta {

// The paged list of numbered slots. On the load screen Return on a named slot loads it and
// ends "META"; on the save screen Return starts typing a name for the selected slot, and Return
// again saves it. Returns "menu" after Escape, the empty name after F10 or a load, and the error
// of a failed save or load.
[[nodiscard]] Result<std::string> saveload(core::Context& ctx, state::States& st, bool load);

}  // namespace talvinor::meta

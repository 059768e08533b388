#pragma once

#include "core/error.hpp"
#include "play/forward.hpp"

namespace talvinor::toweroom {

// The tower room's own record, new on every entry.
struct Local {
  bool fadeinDone = false;  // the first visit's fade-in from black has ended
};

// The tower room: a book to read and a door that, once opened, leads up onto the roof. The
// first visit fades in from black and then describes the room.
[[nodiscard]] Error Play(core::Context& ctx, state::States& st);

}  // namespace talvinor::toweroom

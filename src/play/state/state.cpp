/*
 * Implements leaving a location, which sets the exit flag and the next location's name.
 */
#include "play/state/state.hpp"

#include <utility>

namespace talvinor::state {

void States::Exit(std::string next) {
  Control.Exit = true;
  Playstate.NextLoc = std::move(next);
}

}  // namespace talvinor::state

#pragma once

// The engine facade and the game state, declared for the game's headers that only take them by
// reference.
namespace talvinor::core {
class Context;
}
namespace talvinor::state {
class Playstate;
class States;
}  // namespace talvinor::state

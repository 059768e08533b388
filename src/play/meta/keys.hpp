#pragma once

#include "core/input/keys.hpp"

namespace talvinor::meta {

// The keys the meta screens poll come from the engine's one key table; they take no mouse input.
using namespace input::keys;

}  // namespace talvinor::meta

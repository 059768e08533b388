#pragma once

#include "core/input/keys.hpp"

namespace talvinor::master {

// The keys the common masters poll come from the engine's one key table.
using namespace input::keys;

// The mouse buttons the common masters poll.
inline constexpr unsigned kBtnPrimary = 0;
inline constexpr unsigned kBtnMiddle = 1;
inline constexpr unsigned kBtnSecondary = 2;

}  // namespace talvinor::master

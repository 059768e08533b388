#pragma once

#include "core/error.hpp"
#include "play/forward.hpp"

namespace talvinor::meta {

// The location "INTRO", the first screen of the game: the game's logo with the engine's maker,
// then the producer's logo, each fading in and out with short texts over about 15.5 seconds,
// then the main menu. A skip key ends it at once; F10 ends the game. The texts "intro.json" and
// the three logos are required; the sounds are not.
[[nodiscard]] Error Intro(core::Context& ctx, state::States& st);

}  // namespace talvinor::meta

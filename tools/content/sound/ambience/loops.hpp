#pragma once

#include "content/sound/signal.hpp"

namespace talvinor::content::sound {

// The endless ambience of the locations, stereo. Each is a loop: its end flows into its start.

// Wind over open stone: rushing, whistling noise with slow gusts.
Stereo WindLoop();
// A steam vent in a cave: a hiss breathing out in pulses over a low rumble.
Stereo SteamVentLoop();
// Far-off ghostly wailing: wavering, voice-like tones in a cold echo.
Stereo GhostScreamLoop();
// A square full of people: many murmuring voices, now and then a laugh.
Stereo CrowdLoop();
// Children playing in a distant school yard: chatter, calls and shouts.
Stereo SchoolYardLoop();

// The last step of every ambience loop: no offset, and the loudness all the loops share.
Stereo LevelLoop(Stereo sound);

// Makes a loop of `frames` from a sound running on past them: the part past the end is
// faded into the start, so the last sample leads on into the first without a break.
Stereo CloseLoop(Stereo longer, size_t frames);

}  // namespace talvinor::content::sound

#pragma once

#include "content/sound/signal.hpp"

namespace talvinor::content::sound {

// The game's sound effects, each named after what it sounds like. All are mono.

// The book: a sheet of paper turned over, rustling, with a soft flap as it lands.
Mono PageTurn();

// Items: a small metal object dropped and bouncing; one squeak of the rodent; cutlery
// clinking together; a clear glass clink.
Mono DropMetal();
Mono OneCrick();
Mono Cutlery();
Mono Glass();

// The menus: a clock's tick and its lower tock; a water drop falling into a pool; a sonar
// ping with its echo; a hiss of steam; a lighter snapped open, struck and burning.
Mono ClockTick(bool tock);
Mono WaterDrop();
Mono Sonar();
Mono Steam();
Mono Lighter();

// The locations: a few footsteps arriving on porous stone, on cave gravel and on the tower's
// wooden floor; a heavy wooden door creaking open.
Mono WalkSponge();
Mono WalkCave();
Mono WalkTower();
Mono DoorOpen();

// Creatures: a small insect buzzing past; a crow cawing; someone weeping.
Mono Buzzlet();
Mono Crow();
Mono Weep();

}  // namespace talvinor::content::sound

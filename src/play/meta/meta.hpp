#pragma once

#include <cstdint>
#include <string>

#include "core/error.hpp"
#include "play/forward.hpp"

// The main menu's location "META" and what its screens share.
namespace talvinor::meta {

class Local;

// The location function of "META": lists the saves, then runs the menu and the screens it
// opens until one of them names the next location or ends the game.
[[nodiscard]] Error Meta(core::Context& ctx, state::States& st);

// Whether "META" was entered from a game location (not from the intro or the credits).
[[nodiscard]] bool gameInProgress(const state::Playstate& ps);

// The record of the running visit of "META"; an error outside it.
[[nodiscard]] Result<Local*> localOf(state::States& st);

// A text centred on (x, y) in the menu font, with a frame around the w x h box centred there.
void drawFramedCenteredStr(core::Context& ctx, std::int64_t x, std::int64_t y, std::int64_t w,
                           std::int64_t h, const std::string& text, bool framed);
// A list row: its box starts at x and is centred on y vertically; dark grey unless bright. Of a
// text wider than the box allows (leftStrRoom), only the start that fits is drawn.
void drawFramedLeftStr(core::Context& ctx, std::int64_t x, std::int64_t y, std::int64_t w,
                       std::int64_t h, const std::string& text, bool framed, bool bright);
// The width that a text of drawFramedLeftStr may take in a box w wide: 4 pixels off each side.
[[nodiscard]] constexpr std::int64_t leftStrRoom(std::int64_t w) { return w - 8; }
// Plays the next of the two alternating tick sounds.
void playtick(core::Context& ctx, Local& local);

}  // namespace talvinor::meta

#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/error.hpp"
#include "core/low/low.hpp"
#include "play/forward.hpp"
#include "play/meta/slotwrite.hpp"

// Saved games: the folder "saves" of the working directory holds one folder per slot, named by
// its number, with three files: "name" (the slot's name and a newline), "orient" (the view's
// yaw and pitch) and "playstate.jzn" (the progress as JSON, packed into one zlib stream).
namespace talvinor::meta {

// Slot number to slot name.
using SaveNames = std::map<std::int64_t, std::string>;

// The longest name a slot keeps, in bytes: typing stops there, and a longer name read from a
// slot is cut there. Far more than a player types; a row of the screens shows what fits of it.
inline constexpr std::size_t kMaxNameLength = 128;

// "saves/<n>", the folder of slot n.
[[nodiscard]] std::string slotDir(std::int64_t n);

// The slots in "saves" and their names. Every entry must be a folder named by a decimal
// number holding a "name" file whose first line is not empty; anything else is an error, but
// for what a cut-off save left, which is put right first (see recoverSlot). A name is read only
// up to its first newline, and at most kMaxNameLength bytes of it are kept. Tests pass a disk of
// their own.
[[nodiscard]] Result<SaveNames> readSaveNames(const SlotDisk& disk = SlotDisk{});

// Writes slot n whole, a new slot or over an earlier save; whatever cuts it off, the slot holds
// either its previous save or this one (see writeSlotFolder).
[[nodiscard]] Error writeSlot(std::int64_t n, const std::string& name, low::YawPitch orient,
                              const state::Playstate& ps, const SlotDisk& disk = SlotDisk{});
// The view orientation stored in slot n, as written (not brought into range).
[[nodiscard]] Result<low::YawPitch> readOrient(std::int64_t n);
// Decodes slot n's progress onto ps: each stored field replaces its own, others stay.
[[nodiscard]] Error readPlaystate(std::int64_t n, state::Playstate& ps);

// The progress as one compact JSON object, a key per field in field order.
[[nodiscard]] Result<std::string> encodePlaystate(const state::Playstate& ps);
// Keys match fields without regard to letter case; unknown keys are ignored; a null for a
// field or in the item list does not fit the progress.
[[nodiscard]] bool decodePlaystate(std::string_view json, state::Playstate& ps);

// "yaw pitch", each the shortest text that reads back as the same double ("150 -30", "5e-05 0").
[[nodiscard]] std::string formatOrient(low::YawPitch orient);

// Saves the running game into slot n under the name: the current view and the progress.
[[nodiscard]] Error doSave(core::Context& ctx, state::States& st, std::int64_t n,
                           const std::string& name);
// Continues the game of slot n: sets the view, replaces the progress by a new game's with the
// stored fields over it, and leaves for the location the slot was saved in.
[[nodiscard]] Error doLoad(core::Context& ctx, state::States& st, std::int64_t n);

}  // namespace talvinor::meta

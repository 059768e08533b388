/*
 * Runs a location's masters. Master::Start keeps the facade and the game state before calling the
 * derived Prepare, and Mastermind starts, steps and stops its list in order. AddCommons fixes the
 * order of the shared masters, so Quit and Telemetry poll each pass's input before Inventory, Talk
 * or Lookmode.
 */
#include "play/master/master.hpp"

#include "core/core.hpp"
#include "play/master/book.hpp"
#include "play/master/crossfade.hpp"
#include "play/master/cursor.hpp"
#include "play/master/describe.hpp"
#include "play/master/fade.hpp"
#include "play/master/inventory.hpp"
#include "play/master/lookmode.hpp"
#include "play/master/quit.hpp"
#include "play/master/rotate.hpp"
#include "play/master/talk.hpp"
#include "play/master/telemetry.hpp"

namespace talvinor::master {

Error Master::Start(core::Context& c, state::States& s) {
  // Kept before Prepare runs, because a master's Prepare reads ctx and st.
  ctx = &c;
  st = &s;
  return Prepare();
}

void Mastermind::AddCommons() {
  Add(std::make_unique<Quit>(), std::make_unique<Telemetry>(), std::make_unique<Inventory>(),
      std::make_unique<Book>(), std::make_unique<Describe>(), std::make_unique<Lookmode>(),
      std::make_unique<Talk>(), std::make_unique<Cursor>(), std::make_unique<Crossfade>(),
      std::make_unique<Rotate>(), std::make_unique<Fade>());
}

Error Mastermind::Start(core::Context& ctx, state::States& st) {
  ctx.Sync();
  for (const auto& m : masters) {
    if (Error err = m->Start(ctx, st)) return err;
  }
  return {};
}

void Mastermind::Do() {
  for (const auto& m : masters) m->Do();
}

void Mastermind::Stop() {
  for (const auto& m : masters) m->Stop();
}

void drawShadedFrame(core::Context& ctx, std::int64_t x, std::int64_t y, std::int64_t w,
                     std::int64_t h, bool fill, std::uint8_t alpha) {
  ctx.DrawRect(x - 1, y - 1, w + 10, h + 10, 64, 64, 64, 224, false);
  ctx.DrawRect(x - 2, y - 2, w + 12, h + 12, 32, 32, 32, 196, false);
  // With w = 100 at x = 0, the outline spans x = -1 to 108, one pixel outside the box's 0 to 107.
  // Ring i = 2 starts three pixels out at alpha 168, and ring i = 7 starts eight pixels out at
  // alpha 28.
  for (std::int64_t i = 2; i <= 7; ++i) {
    ctx.DrawRect(x - 1 - i, y - 1 - i, w + 10 + 2 * i, h + 10 + 2 * i, 0, 0, 0,
                 static_cast<std::uint8_t>(224 - 28 * i), false);
  }
  if (fill) ctx.DrawRect(x, y, w + 8, h + 8, 0, 0, 0, alpha, true);
}

}  // namespace talvinor::master

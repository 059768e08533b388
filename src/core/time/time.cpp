/*
 * A Context counts milliseconds from the tick source's reading at Reset, or from SDL's count when
 * no source is set; Get returns only what Sync last stored.
 */
#include "core/time/time.hpp"

#include <SDL.h>

namespace talvinor::time {

namespace {
TickSource tickSource = nullptr;

std::int64_t now() {
  return static_cast<std::int64_t>(tickSource ? tickSource() : SDL_GetTicks64());
}
}  // namespace

void SetTickSource(TickSource source) { tickSource = source; }

Context Init() { return Context{}; }

void Context::Reset() {
  start = now();
  Sync();
}

void Context::Sync() { ticks = now() - start; }

}  // namespace talvinor::time

#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/error.hpp"
#include "play/forward.hpp"

namespace talvinor::master {

// One concern of a location (an exit, an object, the cursor, a fade...), run once per pass.
// Masters never call each other: they talk through the game state, and since every poll
// consumes its input, a master earlier in the list sees a pass's input first.
// The base keeps the facade and the game state for the master's steps; a master writes only
// what it does: its Do, and where it has them, what it prepares at the start and its Stop.
class Master {
 public:
  virtual ~Master() = default;

  // One step of the master's work, once per pass of the location's frame loop.
  virtual void Do() = 0;
  // Keeps the facade and the game state for later steps, then prepares the master.
  [[nodiscard]] virtual Error Start(core::Context& ctx, state::States& st);
  // Once, when the location ends.
  virtual void Stop() {}

 protected:
  // Loads what the master needs and sets up its state; ctx and st are kept by then.
  [[nodiscard]] virtual Error Prepare() { return {}; }

  core::Context* ctx = nullptr;
  state::States* st = nullptr;
};

// Keeps what a load gave in `into`, or gives the load's error: a master's Prepare loads in order
// and stops at the first failure.
template <class T>
[[nodiscard]] Error keep(Result<T> loaded, T& into) {
  if (!loaded) return loaded.error();
  into = std::move(*loaded);
  return {};
}

// The ordered list of a location's masters: the order of Start, of Do in every pass, and of Stop.
class Mastermind {
 public:
  std::vector<std::unique_ptr<Master>> masters;

  template <class... Ms>
  void Add(std::unique_ptr<Ms>... ms) {
    (masters.push_back(std::move(ms)), ...);
  }
  // Appends the masters every game location runs after its own.
  void AddCommons();

  // Syncs the engine once, so the clock and the input are current, then starts the masters in
  // order. The first error ends the start: later masters are not started and the earlier ones
  // stay started.
  [[nodiscard]] Error Start(core::Context& ctx, state::States& st);
  void Do();
  // In list order, like Start.
  void Stop();
};

// The frame around a text box of w x h pixels whose content sits at (x + 4, y + 4): a two-tone
// outline and a six-ring shadow fading outwards, eight rings in all; with fill the box itself,
// (w + 8) x (h + 8) at (x, y), is darkened to the given alpha. Centred screen coordinates.
void drawShadedFrame(core::Context& ctx, std::int64_t x, std::int64_t y, std::int64_t w,
                     std::int64_t h, bool fill, std::uint8_t alpha);

}  // namespace talvinor::master

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/error.hpp"

namespace talvinor::core {
class Context;
}
namespace talvinor::state {
class States;
}

namespace talvinor::master {

// One concern of a location (an exit, an object, the cursor, a fade...), run once per pass.
// Masters never call each other: they talk through the game state, and since every poll
// consumes its input, a master earlier in the list sees a pass's input first.
class Master {
 public:
  virtual ~Master() = default;

  // One step of the master's work, once per pass of the location's frame loop.
  virtual void Do() = 0;
  // Keeps the facade and the game state for later steps and loads what the master needs.
  [[nodiscard]] virtual Error Start(core::Context& ctx, state::States& st) = 0;
  // Once, when the location ends.
  virtual void Stop() = 0;
};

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

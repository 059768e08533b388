#pragma once

#include <cstdint>

namespace talvinor::time {

// Where the clock reads milliseconds from: SDL's tick count in the game, a test clock in tests.
// SDL's 64-bit count, which does not wrap after 49.7 days as its 32-bit one does.
using TickSource = std::uint64_t (*)();

// Replaces the tick source of every clock; nullptr restores SDL's.
void SetTickSource(TickSource source);

// The game clock: milliseconds since the engine started, fixed for the length of one pass.
class Context {
 public:
  std::int64_t start = 0;
  std::int64_t ticks = 0;

  void Reset();
  void Sync();
  [[nodiscard]] std::int64_t Get() const { return ticks; }
};

[[nodiscard]] Context Init();

}  // namespace talvinor::time

#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "soak/story.hpp"

namespace talvinor::core {
class Context;
}
namespace talvinor::state {
class States;
}

namespace talvinor::soak {

class Errands;

// A random player: every pass it moves the clock on and pushes a few random events drawn from
// every key and button the game polls (never F10), wheel steps, mouse motion and typed
// characters. When the game has stayed in one location for long, it steers instead: it leaves
// a place through one of its exits (the one towards the least visited location, granting the
// story flags that the exit waits for) or leaves a screen with the keys that move on. In the
// menu the keys of a running errand (soak/errands.hpp) come first; an errand that has waited
// too long for the menu takes the player there from a place.
class Player {
 public:
  explicit Player(std::uint64_t seed) : random_(seed) {}

  // Called at the start of every pass; returns the milliseconds to add to the clock.
  std::int64_t Pass(core::Context& ctx, state::States& st, const std::vector<int>& visits,
                    Errands& errands);

 private:
  using Exit = StoryExit;

  void randomInput();
  // One step of steering out of the current location; false once it has given up.
  bool steer(core::Context& ctx, state::States& st, const std::vector<int>& visits);
  const Exit* pickExit(const std::string& location, const std::vector<int>& visits);
  void aim(core::Context& ctx, const Exit& exit);
  void push(SDL_Event e);
  void key(SDL_Scancode code, SDL_Keycode sym, std::uint16_t mod = KMOD_NONE);
  void click(int button);
  void wheel(int steps);
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

  std::mt19937_64 random_;
  std::string location_;
  std::int64_t stay_ = 0;        // passes in the current location
  std::int64_t steerAfter_ = 0;  // passes before steering starts
  std::int64_t steering_ = 0;    // passes spent steering, 0 when not
  const Exit* exit_ = nullptr;
  std::uint16_t mod_ = KMOD_NONE;
  // stay_ and steerAfter_ of the place left for the menu, while the menu runs
  std::optional<std::pair<std::int64_t, std::int64_t>> stayBeforeMenu_;
};

// The location names the soak must reach, in a fixed order: the places, then the screens.
const std::vector<std::string>& Reachable();

}  // namespace talvinor::soak

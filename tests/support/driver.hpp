#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/error.hpp"
#include "play/play.hpp"
#include "play/state/state.hpp"

namespace talvinor::core {
class Context;
}

namespace talvinor::test {

// How far a pass moves the clock on so that every pass is presented and drawn: a frame of the
// test settings' 60 per second.
inline constexpr std::int64_t kFrame = 20;

// What happens in one pass of the game's loop: the clock moves on, input arrives, and once the
// pass is over a check may look at the game state and the picture.
struct Step {
  std::int64_t advance = 0;  // milliseconds added to the clock at the start of the pass
  std::vector<SDL_Event> events;
  std::function<void()> after;  // runs once the pass is over
  // When set, the step is played again (without its input) until this holds after a pass, at
  // most `limit` passes in all.
  std::function<bool()> until;
  int limit = 1;
};

// The input of a run, pass by pass. Build it with Pass() and the input calls, which add to the
// last pass:
//   script.Pass();                              // the pass of the masters' start
//   script.Pass().Key(SDL_SCANCODE_TAB).After([&] { ... });
//   script.Pass().Advance(250).Click(1);
//   script.PassUntil([&] { return flag; }, 100).Advance(20);
// A run must play the whole script: a pass it never reaches, or a wait still waiting when it
// ends, fails the test, since their checks never ran.
class Script {
 public:
  Script& Pass();
  Script& PassUntil(std::function<bool()> until, int limit);
  // The run may end before the script does, as when the game stops with an error somewhere
  // along the way: the passes it does not reach go unplayed, with their checks, and fail
  // nothing.
  Script& MayEndEarly();

  Script& Advance(std::int64_t ms);
  Script& Key(SDL_Scancode key);
  // Button index as the game polls it: 0 primary, 1 middle, 2 secondary (right-handed).
  Script& Click(int button);
  Script& Wheel(int steps);
  Script& Move(int dx, int dy);
  // A printable character typed on a US keyboard; upper-case letters come with Shift.
  Script& Type(char c);
  Script& After(std::function<void()> check);

  std::deque<Step> steps;

 private:
  friend class Driver;
  Step& last();
  bool mayEndEarly_ = false;
};

// Runs the game headless from a working folder (see GameFolder) with a test clock, feeding a
// Script one pass at a time.
//
// The seam: the game reads its clock exactly once per pass, at the start of core::Context::Sync
// (and once in the masters' start, which also syncs), before the input service pumps SDL's
// event queue. The driver's tick source is that read: it finishes the previous pass (runs its
// check), moves the clock on and pushes the next pass's events with SDL_PushEvent, where the
// input service finds them moments later. So the game runs its own code path unchanged, and a
// check sees the state and the pixel buffer exactly as the previous pass left them.
//
// When the script runs out while the game still runs, the driver ends it: it presses F10 and
// sets the terminate and exit flags, and RanOut() tells the test. When the game ends first, the
// passes left fail the test (see Script).
class Driver {
 public:
  enum class Fonts { Load, Skip };

  // Makes the working folder current, reads its settings, starts the engine and, as the location
  // loop does before the first location, loads the fonts.
  explicit Driver(const std::filesystem::path& folder, Fonts fonts = Fonts::Load);
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  core::Context& Ctx() { return *ctx_; }
  state::States& St() { return st_; }

  // One location as the location loop plays it: prePlay, the location, postPlay. The check of
  // the pass that ends the location runs before postPlay.
  [[nodiscard]] Error RunLocation(const play::LocationFn& location, Script script);
  // The location loop from the state's current location until the terminate flag is set. The
  // check of the pass that ends a location runs at the next clock read, which comes after the
  // loop's postPlay, in the next location's start.
  [[nodiscard]] Error RunLoop(Script script, const play::LocationTable& table);

  // Passes fed so far (clock reads during a run).
  int Passes() const { return passes_; }
  bool RanOut() const { return ranOut_; }
  // The game clock of the current pass, milliseconds since the engine started.
  std::int64_t Now() const;

  // The pixel buffer as a PNG in the snapshot folder; returns the file written.
  std::filesystem::path Snapshot(const std::string& name) const;
  // The colour of a pixel of the buffer as 0xRRGGBB, at centred screen coordinates.
  std::uint32_t Pixel(std::int64_t x, std::int64_t y) const;

 private:
  static std::uint64_t tick();
  void onClockRead();
  void beginPass(const Step& step);
  void finishPass();
  // The check of the run's last pass; a wait still waiting goes back to the unplayed passes.
  void finishRun();
  template <class Run>
  Error running(Script script, Run run);

  std::filesystem::path previousDir_;
  std::unique_ptr<core::Context> ctx_;
  state::States st_;
  bool running_ = false;
  std::deque<Step> script_;
  std::unique_ptr<Step> current_;
  int repeats_ = 0;
  int passes_ = 0;
  bool ranOut_ = false;
};

// Two 0xRRGGBB colours that differ by at most `tolerance` in each channel: blending an opaque
// picture leaves a rounding step.
bool ColoursNear(std::uint32_t a, std::uint32_t b, int tolerance = 2);

// The colour 0xRRGGBB of a pixel in the screen's byte order (blue, green, red, alpha).
inline std::uint32_t RgbOf(const std::uint8_t* bgra) {
  return std::uint32_t{bgra[2]} << 16 | std::uint32_t{bgra[1]} << 8 | bgra[0];
}

}  // namespace talvinor::test

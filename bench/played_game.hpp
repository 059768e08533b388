#pragma once

// The real game played headless on the test clock by the tests' own driver, for the benchmarks
// that time whole passes of its loop: the made data folder at one screen size, and the engine
// with every ray table built, as they are long before the player reaches the first place.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game_folder.hpp"
#include "play/state/state.hpp"
#include "support/driver.hpp"

namespace talvinor::bench {

using Clock = std::chrono::steady_clock;

// The clock moves this much in every pass, so that every pass presents its frame at 60 Hz.
inline constexpr std::int64_t kPassMs = 20;

struct Resolution {
  std::int64_t width;
  std::int64_t height;
};

// The sizes the passes are timed at.
inline constexpr Resolution kPassSizes[] = {{1280, 720}, {1920, 1080}};

// "<width>x<height>"
[[nodiscard]] std::string SizeName(Resolution r);

// The benchmarks of whole passes, by the names of their goal lines: a drawn pass of a scene
// ("frame-<scene>-<size>") and the change along a story exit ("location-change-<from>-<to>").
struct FrameScene {
  const char* name;
  double goal;  // at most this many times DrawPan alone
};
inline constexpr FrameScene kFrameScenes[] = {
    {"sponge", 1.3},   {"cave", 1.3},  {"wimpfen", 1.3},   {"toweroom", 1.3},
    {"toweroof", 1.3}, {"DUMMY", 1.3}, {"inventory", 1.6}, {"talk", 1.3}};
[[nodiscard]] std::string FrameBenchName(const FrameScene& scene, Resolution r);
[[nodiscard]] std::vector<std::string> LocationChangeBenchNames();

[[nodiscard]] double Millis(Clock::duration d);
[[nodiscard]] double Median(std::vector<double> v);

// Whole-pass figures are measured once, for every benchmark of a kind together; each benchmark
// then reports its own: one iteration, timed by hand, in milliseconds.
template <class... Args>
void RegisterMeasured(const std::string& name, Args&&... args) {
  benchmark::RegisterBenchmark(name.c_str(), std::forward<Args>(args)...)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

// Reports the median of `ms` as the benchmark's time, or skips it with `error` when measuring
// failed; false when skipped.
bool ReportMedian(benchmark::State& state, const std::string& error, const std::vector<double>& ms);

// The game at one screen size, ready to play.
class PlayedGame {
 public:
  // Null, with the reason in `why`, when the engine does not start.
  [[nodiscard]] static std::unique_ptr<PlayedGame> Start(Resolution r, std::string& why);

  test::Driver& Driver() { return *driver_; }
  state::States& St() { return driver_->St(); }

  // A game in progress standing at the start of `place`: every place visited before, so that
  // none opens with its descriptions, the opening over and the first three items in hand.
  void EnterPlace(const std::string& place);
  // Adds to the script the passes until the place has started and its crossfade is over.
  void WaitUntilPlaying(test::Script& script, const std::string& place);
  // Plays the script in the location loop from the current place; false with the reason in
  // `why` on the game's error or when a scripted wait did not end.
  [[nodiscard]] bool Play(test::Script script, std::string& why);

 private:
  explicit PlayedGame(Resolution r) : folder_(r.width, r.height) {}

  GameFolder folder_;
  std::unique_ptr<test::Driver> driver_;
};

}  // namespace talvinor::bench

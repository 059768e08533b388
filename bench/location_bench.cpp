// The wait at a change of location, for every exit of the story at 1920 x 1080: from the start
// of the last pass in the place left (for an ordinary exit the pass that clicks it) to the end of
// the first drawn pass of the next one. In between: the screenshot for the crossfade, the
// clean-up, the language file, the panorama's decoding and stamping and the masters' loading.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/core.hpp"
#include "play/locs/panorama_aim.hpp"
#include "played_game.hpp"
#include "soak/story.hpp"

namespace talvinor::bench {
namespace {

constexpr Resolution kSize{1920, 1080};
constexpr int kRounds = 3;  // each exit is taken this many times, the exits in turn
// Clock reads after the last pass of the place left until the first drawn pass of the next is
// over: the masters' start, the start of the first pass, the start of the second.
constexpr int kReadsToFirstDrawnPass = 3;

struct Measured {
  std::vector<double> ms;
  std::string error;
};

// The story's flags that open the exit, on top of every place visited before.
void openExit(state::Playstate& ps, const soak::StoryExit& exit) {
  const std::string next = exit.next;
  if (next == "toweroom") {
    ps.FloraTalked = ps.FloraGaveTask = ps.FloraGaveGift = ps.TroopTakenDraw = true;
  }
  if (next == "toweroof") ps.DoorOpened = true;
}

// Faces the exit in fixed look, the pointer over it.
void aimAtExit(test::Script& s, PlayedGame& game, const soak::StoryExit& exit) {
  if (*exit.zone == '\0') {
    s.Pass().Move(-100000, 0);  // the flat picture's exit is its edge
  } else {
    s.Pass().Key(SDL_SCANCODE_TAB).After([&game, zone = std::string(exit.zone)] {
      test::AimAt(game.Driver().Ctx(), zone);
    });
  }
  s.Pass().Advance(kPassMs);
}

void takeExit(PlayedGame& game, const soak::StoryExit& exit, Measured& m) {
  game.EnterPlace(exit.location);
  openExit(game.St().Playstate, exit);
  test::Script s;
  game.WaitUntilPlaying(s, exit.location);
  aimAtExit(s, game, exit);
  const state::Playstate& ps = game.St().Playstate;
  Clock::time_point lastPassLeft;
  int readsInNext = 0;
  double ms = -1;
  s.Pass().Advance(kPassMs).After([&] { lastPassLeft = Clock::now(); });
  s.PassUntil(
       [&] {
         const auto now = Clock::now();
         if (ps.Loc != exit.next) {
           lastPassLeft = now;
           return false;
         }
         if (++readsInNext < kReadsToFirstDrawnPass) return false;
         ms = Millis(now - lastPassLeft);
         return true;
       },
       1000)
      .Click(0)
      .Advance(kPassMs);
  std::string why;
  if (!game.Play(std::move(s), why)) {
    m.error = why;
  } else if (ms < 0) {
    m.error = std::string("did not reach ") + exit.next;
  } else {
    m.ms.push_back(ms);
  }
}

const std::map<std::string, Measured>& measured() {
  static std::map<std::string, Measured> byExit;
  if (!byExit.empty()) return byExit;
  const std::vector<std::string> names = LocationChangeBenchNames();
  std::string why;
  const auto game = PlayedGame::Start(kSize, why);
  for (int round = 0; round < kRounds; ++round) {
    for (size_t i = 0; i < names.size(); ++i) {
      Measured& m = byExit[names[i]];
      if (!game) m.error = "the game did not start: " + why;
      if (m.error.empty()) takeExit(*game, soak::StoryExits()[i], m);
    }
  }
  return byExit;
}

void locationChange(benchmark::State& state, const std::string& name) {
  const Measured& m = measured().at(name);
  if (!ReportMedian(state, m.error, m.ms)) return;
  state.counters["min_ms"] = std::ranges::min(m.ms);
  state.counters["max_ms"] = std::ranges::max(m.ms);
}

const bool registered = [] {
  for (const std::string& name : LocationChangeBenchNames()) {
    RegisterMeasured(name, locationChange, name);
  }
  return true;
}();

}  // namespace
}  // namespace talvinor::bench

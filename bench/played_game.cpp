/*
 * Builds the benchmark names, reduces timings to a median, and runs the real game headless for the
 * pass benchmarks. Start makes the game with dummy SDL drivers and builds every ray table before
 * anything is timed. A caller then sets the state with EnterPlace, adds waits to a script with
 * WaitUntilPlaying and runs that script with Play. ReportMedian hands the measured milliseconds to
 * the benchmark library.
 */
#include "played_game.hpp"

#include <stdlib.h>

#include <algorithm>
#include <exception>

#include "core/core.hpp"
#include "play/play.hpp"
#include "soak/story.hpp"
#include "support/engine_probe.hpp"

namespace talvinor::bench {

std::string SizeName(Resolution r) {
  return std::to_string(r.width) + "x" + std::to_string(r.height);
}

std::string FrameBenchName(const FrameScene& scene, Resolution r) {
  return std::string("frame-") + scene.name + "-" + SizeName(r);
}

std::vector<std::string> LocationChangeBenchNames() {
  std::vector<std::string> names;
  for (const soak::StoryExit& e : soak::StoryExits()) {
    names.push_back(std::string("location-change-") + e.location + "-" + e.next);
  }
  return names;
}

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::ranges::sort(v);
  const size_t m = v.size() / 2;
  // An odd count takes the middle value and an even count averages the two middle ones; {1, 3, 4,
  // 9} gives m = 2 and (3 + 4) / 2 = 3.5.
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

std::unique_ptr<PlayedGame> PlayedGame::Start(Resolution r, std::string& why) {
  // These are set before the driver is made, so the engine starts without a real window or sound
  // device.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<PlayedGame> game(new PlayedGame(r));
  try {
    game->driver_ = std::make_unique<test::Driver>(game->folder_.Path());
  } catch (const std::exception& e) {
    why = e.what();
    return nullptr;
  }
  video::Context& v = *game->Driver().Ctx().Video;
  // Building all tables here keeps their cost out of every timed pass.
  test::EngineProbe::rays(v)->BuildAll(*test::EngineProbe::workers(v));
  return game;
}

void PlayedGame::EnterPlace(const std::string& place) {
  state::Playstate& ps = St().Playstate;
  // The state is reset first, so nothing from an earlier run carries into Begin.
  ps = state::Playstate{};
  ps.Begin();
  ps.Begun = true;
  ps.CaveVisited = ps.WimpfenVisited = ps.RoomVisited = ps.RoofVisited = true;
  ps.PrevLoc = "META";
  ps.Loc = place;
  ps.NextLoc.clear();
}

void PlayedGame::WaitUntilPlaying(test::Script& script, const std::string& place) {
  const state::States& st = St();
  // The script waits up to 400 passes for the place to load. It then moves the clock 600 ms in one
  // pass, and waits up to 400 more passes for control to leave passive mode.
  script.PassUntil([&st, place] { return st.Playstate.Loc == place; }, 400).Advance(kPassMs);
  script.Pass().Advance(600);
  script.PassUntil([&st] { return st.Control.Mode != state::ModePassive; }, 400).Advance(kPassMs);
}

bool PlayedGame::Play(test::Script script, std::string& why) {
  // The key with which the driver ended the last run must not end this one.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // A Terminate flag left by an earlier run would otherwise end this run at once.
  St().Playstate.Terminate = false;
  if (Error err = Driver().RunLoop(std::move(script), play::Locations())) {
    why = err.Message();
    return false;
  }
  // RanOut is false when the loop stopped while the script still had steps.
  if (!Driver().RanOut()) {
    why = "the game ended before the script, in " + St().Playstate.Loc;
    return false;
  }
  return true;
}

bool ReportMedian(benchmark::State& state, const std::string& error,
                  const std::vector<double>& ms) {
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return false;
  }
  // SetIterationTime takes seconds, so 16.5 ms is reported as 0.0165.
  for (auto _ : state) state.SetIterationTime(Median(ms) / 1e3);
  return true;
}

}  // namespace talvinor::bench

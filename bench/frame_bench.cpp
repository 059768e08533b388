// One drawn pass of the game's own loop in each place, with the inventory open and in a
// conversation, at two screen sizes, against DrawPan alone on the same engine, view and
// panorama in the same run. A pass is the time between two reads of the game clock, which the
// game makes once at the start of every pass: input, the masters, the drawing and the present.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/core.hpp"
#include "play/locs/panorama_aim.hpp"
#include "played_game.hpp"
#include "support/engine_probe.hpp"

namespace talvinor::bench {
namespace {

constexpr int kRounds = 5;   // each scene is entered this many times, the scenes in turn
constexpr int kWarmUp = 10;  // passes before the timed ones, for the caches and the allocator
constexpr int kTimed = 30;   // passes timed in each round, and as many DrawPans alone

// How a scene is reached from its place's start, and the mode it is timed in.
struct SceneWay {
  const char* place;
  state::OperMode mode;
  void (*into)(test::Script&, PlayedGame&);
};

void stay(test::Script&, PlayedGame&) {}

// The inventory opens from fixed look.
void openInventory(test::Script& s, PlayedGame&) {
  s.Pass().Key(SDL_SCANCODE_TAB);
  s.Pass().Advance(kPassMs).Key(SDL_SCANCODE_I);
}

// Faces Flora in fixed look and greets her; her first speech stays on screen.
void talkToFlora(test::Script& s, PlayedGame& game) {
  s.Pass().Key(SDL_SCANCODE_TAB).After([&game] {
    test::AimAt(game.Driver().Ctx(), "cave/rembr_flora");
  });
  s.Pass().Advance(kPassMs);
  s.Pass().Advance(kPassMs).Click(0);
}

const std::map<std::string, SceneWay> kWays = {
    {"sponge", {"sponge", state::ModeFreelook, stay}},  // the well swirls on its own
    {"cave", {"cave", state::ModeFreelook, stay}},
    {"wimpfen", {"wimpfen", state::ModeFixedlook, stay}},  // the troop is still there
    {"toweroom", {"toweroom", state::ModeFreelook, stay}},
    {"toweroof", {"toweroof", state::ModeFreelook, stay}},
    {"DUMMY", {"DUMMY", state::ModeFreelook, stay}},
    {"inventory", {"sponge", state::ModeInventory, openInventory}},
    {"talk", {"cave", state::ModeTalk, talkToFlora}},
};

struct Measured {
  std::vector<double> passMs;
  std::vector<double> drawPanMs;
  std::vector<double> roundRatios;  // each round's median pass over its median DrawPan
  std::string error;
};

// DrawPan alone as the place's pass calls it, at the view the last pass left.
std::vector<double> timeDrawPanAlone(core::Context& ctx) {
  video::Context& v = *ctx.Video;
  const bool locked = test::EngineProbe::drawlock(v);
  v.UnlockDraw();
  std::vector<double> ms;
  for (int i = 0; i < kTimed; ++i) {
    const auto start = Clock::now();
    ctx.DrawPanForOrient();
    ms.push_back(Millis(Clock::now() - start));
  }
  test::EngineProbe::drawlock(v) = locked;
  return ms;
}

void playRound(PlayedGame& game, const std::string& scene, Measured& m) {
  const SceneWay& way = kWays.at(scene);
  game.EnterPlace(way.place);
  test::Script s;
  game.WaitUntilPlaying(s, way.place);
  way.into(s, game);
  for (int i = 0; i < kWarmUp; ++i) s.Pass().Advance(kPassMs);
  std::vector<Clock::time_point> reads;
  std::vector<double> drawPan;
  bool inScene = false;
  for (int i = 0; i <= kTimed; ++i) {
    s.Pass().Advance(kPassMs).After([&reads] { reads.push_back(Clock::now()); });
  }
  s.Pass().After([&] {
    const state::States& st = game.St();
    inScene = st.Playstate.Loc == way.place && st.Control.Mode == way.mode;
    drawPan = timeDrawPanAlone(game.Driver().Ctx());
  });
  std::string why;
  if (!game.Play(std::move(s), why)) {
    m.error = scene + ": " + why;
    return;
  }
  if (!inScene) {
    m.error = scene + ": the timed passes were not in the scene";
    return;
  }
  std::vector<double> passes;
  for (size_t i = 1; i < reads.size(); ++i) passes.push_back(Millis(reads[i] - reads[i - 1]));
  m.roundRatios.push_back(Median(passes) / Median(drawPan));
  m.passMs.insert(m.passMs.end(), passes.begin(), passes.end());
  m.drawPanMs.insert(m.drawPanMs.end(), drawPan.begin(), drawPan.end());
}

// Every scene at one size, measured on first use: one engine for all of them.
const std::map<std::string, Measured>& measuredAt(Resolution r) {
  static std::map<std::string, std::map<std::string, Measured>> bySize;
  const std::string size = SizeName(r);
  if (const auto it = bySize.find(size); it != bySize.end()) return it->second;
  std::map<std::string, Measured>& scenes = bySize[size];
  std::string why;
  const auto game = PlayedGame::Start(r, why);
  for (int round = 0; round < kRounds; ++round) {
    for (const FrameScene& scene : kFrameScenes) {
      Measured& m = scenes[scene.name];
      if (!game) m.error = "the game did not start: " + why;
      if (m.error.empty()) playRound(*game, scene.name, m);
    }
  }
  return scenes;
}

void framePass(benchmark::State& state, const FrameScene& scene, Resolution r) {
  const Measured& m = measuredAt(r).at(scene.name);
  if (!ReportMedian(state, m.error, m.passMs)) return;
  state.counters["drawpan_ms"] = Median(m.drawPanMs);
  state.counters["round_ratio_min"] = std::ranges::min(m.roundRatios);
  state.counters["round_ratio_max"] = std::ranges::max(m.roundRatios);
}

const bool registered = [] {
  for (const Resolution r : kPassSizes) {
    for (const FrameScene& scene : kFrameScenes) {
      RegisterMeasured(FrameBenchName(scene, r), framePass, scene, r);
    }
  }
  return true;
}();

}  // namespace
}  // namespace talvinor::bench

// The wait before the game shows anything: the built game is started headless at 1920 x 1080 in
// a folder that holds the real data, and the time runs from its start to its first presented
// frame. SDL's dummy driver writes every presented picture to a file when asked to, so the
// files' creation shows the presents from outside; the first is the black frame of the
// renderer's start, the second the game's first drawn frame.

#include <benchmark/benchmark.h>
#include <sched.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/video/video.hpp"
#include "game_folder.hpp"
#include "support/engine_probe.hpp"

namespace talvinor::bench {

using test::EngineProbe;
namespace {

namespace fs = std::filesystem;

// Starts the game in the folder, on the first `cores` processors that this process may use (0:
// all of them), with the presented pictures written into that folder; returns the child's id.
// Everything the child needs is made before the fork, so that it only calls what is safe after
// forking a threaded process.
pid_t startGame(const fs::path& folder, int cores) {
  std::vector<std::string> env{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                               "SDL_VIDEO_DUMMY_SAVE_FRAMES=1"};
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string dir = folder;
  char* const argv[] = {const_cast<char*>(TALVINOR_PROGRAM), nullptr};
  cpu_set_t allowed, set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) CPU_ZERO(&allowed);
  for (int c = 0, taken = 0; c < CPU_SETSIZE && taken < cores; ++c) {
    if (CPU_ISSET(c, &allowed)) {
      CPU_SET(c, &set);
      ++taken;
    }
  }

  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (cores > 0) sched_setaffinity(0, sizeof set, &set);
  if (chdir(dir.c_str()) != 0) _exit(127);
  execve(TALVINOR_PROGRAM, argv, envp.data());
  _exit(127);
}

// Seconds from the start of the game to the creation of its `count`-th frame file; negative
// when the game ended first.
double secondsToFrame(int cores, int count) {
  const GameFolder folder;
  const int watch = inotify_init1(IN_CLOEXEC);
  inotify_add_watch(watch, folder.Path().c_str(), IN_CREATE);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = startGame(folder.Path(), cores);
  int seen = 0;
  alignas(inotify_event) char buffer[4096];
  while (seen < count) {
    const ssize_t got = read(watch, buffer, sizeof buffer);
    if (got <= 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      // The dummy driver names its frames "SDL_window<window>-<frame>.bmp".
      if (event->len > 0 && std::string(event->name).starts_with("SDL_window")) ++seen;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(watch);
  return seen >= count ? seconds : -1;
}

void startup(benchmark::State& state, int cores, int frame = 2) {
  for (auto _ : state) {
    const double seconds = secondsToFrame(cores, frame);
    if (seconds < 0) return state.SkipWithError("the game ended before its first frame");
    state.SetIterationTime(seconds);
  }
}

void BM_startup_all_cores(benchmark::State& state) { startup(state, 0); }
void BM_startup_2_cores(benchmark::State& state) { startup(state, 2); }
// Up to the black frame at the end of the renderer's start: the share of SDL and the engine.
void BM_startup_engine(benchmark::State& state) { startup(state, 0, 1); }

// The tables' share of the start: what the renderer's start still does for them at 1920 x 1080
// (reserving their memory and the base rays, and the row tables) before the background takes over.
void BM_startup_tables(benchmark::State& state) {
  video::Context ctx;
  EngineProbe::width(ctx) = kWidth;
  EngineProbe::height(ctx) = kHeight;
  EngineProbe::panFOV(ctx) = 90;
  for (auto _ : state) {
    if (EngineProbe::precalcRays(ctx)) return state.SkipWithError("no memory for the tables");
  }
}

BENCHMARK(BM_startup_all_cores)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_startup_2_cores)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_startup_engine)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_startup_tables)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvinor::bench

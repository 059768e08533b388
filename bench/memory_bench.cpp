// The game's resident memory against the size of its ray tables, at 1920 x 1080: the game is
// started in a child process (so that the other benchmarks' memory does not count) on the real
// data folder, the tables are built, every place is visited, and the child's peak resident size
// is read.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "core/core.hpp"
#include "played_game.hpp"
#include "support/engine_probe.hpp"

namespace talvinor::bench {

using test::EngineProbe;
namespace {

// The peak resident size of this process in bytes, from the kernel's own account.
std::int64_t peakResidentBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stoll(line.substr(6)) * 1024;
  }
  return -1;
}

// In the child: the game with every table built, then a few passes in every place. Reports the
// peak, the tables' size and the peak before the first place, or nothing on a failed start or
// play.
bool measureInChild(int out) {
  std::string why;
  auto game = PlayedGame::Start({kWidth, kHeight}, why);
  if (!game) return false;
  const std::int64_t afterTables = peakResidentBytes();
  for (const char* place : {"sponge", "cave", "wimpfen", "toweroom", "toweroof", "DUMMY"}) {
    game->EnterPlace(place);
    test::Script script;
    game->WaitUntilPlaying(script, place);
    for (int i = 0; i < 10; ++i) script.Pass().Advance(kPassMs);
    if (!game->Play(std::move(script), why)) return false;
  }
  const std::int64_t figures[3] = {
      peakResidentBytes(), EngineProbe::rays(*game->Driver().Ctx().Video)->Bytes(), afterTables};
  // Ends the engine and removes the working folder, which _exit would leave.
  game.reset();
  return write(out, figures, sizeof figures) == sizeof figures;
}

void BM_memory(benchmark::State& state) {
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) return state.SkipWithError("no pipe");
    const pid_t pid = fork();
    if (pid == 0) _exit(measureInChild(fds[1]) ? 0 : 1);
    close(fds[1]);
    std::int64_t figures[3] = {0, 0, 0};
    const bool got = read(fds[0], figures, sizeof figures) == sizeof figures;
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    if (!got) return state.SkipWithError("the game did not start or play in the child");
    state.counters["peak_mb"] = static_cast<double>(figures[0]) / (1 << 20);
    state.counters["tables_mb"] = static_cast<double>(figures[1]) / (1 << 20);
    state.counters["after_tables_mb"] = static_cast<double>(figures[2]) / (1 << 20);
  }
}

BENCHMARK(BM_memory)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvinor::bench

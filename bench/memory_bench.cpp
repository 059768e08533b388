// The game's resident memory against the size of its ray tables, at 1920 x 1080: the engine is
// started in a child process (so that the other benchmarks' memory does not count) on the real
// data folder, the tables are built, and the child's peak resident size is read.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "core/config/config.hpp"
#include "core/core.hpp"
#include "game_folder.hpp"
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

// In the child: the engine as the game starts it, then every table built. Reports the peak and
// the tables' size, or nothing on a failed start.
void measureInChild(int out, const GameFolder& folder) {
  if (chdir(folder.Path().c_str()) != 0) _exit(1);
  auto cfg = config::Load();
  if (!cfg) _exit(1);
  auto engine = core::Init(*cfg);
  if (!engine) _exit(1);
  video::Context& v = *engine->Video;
  EngineProbe::rays(v)->BuildAll(*EngineProbe::workers(v));
  const std::int64_t figures[2] = {peakResidentBytes(), EngineProbe::rays(v)->Bytes()};
  if (write(out, figures, sizeof figures) != sizeof figures) _exit(1);
  _exit(0);
}

void BM_memory_after_tables(benchmark::State& state) {
  for (auto _ : state) {
    const GameFolder folder;
    int fds[2];
    if (pipe(fds) != 0) return state.SkipWithError("no pipe");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const pid_t pid = fork();
    if (pid == 0) measureInChild(fds[1], folder);
    close(fds[1]);
    std::int64_t figures[2] = {0, 0};
    const bool got = read(fds[0], figures, sizeof figures) == sizeof figures;
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    if (!got) return state.SkipWithError("the engine did not start in the child");
    state.counters["peak_mb"] = static_cast<double>(figures[0]) / (1 << 20);
    state.counters["tables_mb"] = static_cast<double>(figures[1]) / (1 << 20);
  }
}

BENCHMARK(BM_memory_after_tables)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvinor::bench

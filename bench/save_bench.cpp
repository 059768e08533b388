// One save of a game in progress into a slot, with everything it flushes to disk: into a slot
// that is new and over one that holds an earlier save. The working folder lies on the system's
// temporary folder, so the figures are that disk's.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "play/meta/saves.hpp"
#include "play/state/playstate.hpp"

namespace talvinor::meta {
namespace {

namespace fs = std::filesystem;

// A working folder with an empty "saves", current while the object lives.
class SavesFolder {
 public:
  SavesFolder() : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "talvinor-bench-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    fs::create_directory(path_ / "saves");
    fs::current_path(path_);
  }
  ~SavesFolder() {
    fs::current_path(previous_);
    fs::remove_all(path_);
  }

 private:
  fs::path previous_, path_;
};

state::Playstate midGame() {
  state::Playstate ps;
  ps.Begin();
  ps.Begun = ps.CaveVisited = ps.FloraTalked = ps.FloraGaveTask = true;
  ps.PrevLoc = "cave";
  ps.Loc = "META";
  return ps;
}

void BM_save_new_slot(benchmark::State& state) {
  const SavesFolder folder;
  const state::Playstate ps = midGame();
  std::int64_t slot = 0;
  for (auto _ : state) {
    if (Error err = writeSlot(++slot, "A game in the cave", {150, -30}, ps)) {
      state.SkipWithError(err.Message().c_str());
      break;
    }
  }
}
BENCHMARK(BM_save_new_slot)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_save_existing_slot(benchmark::State& state) {
  const SavesFolder folder;
  const state::Playstate ps = midGame();
  if (Error err = writeSlot(1, "A game in the cave", {150, -30}, ps)) {
    state.SkipWithError(err.Message().c_str());
    return;
  }
  for (auto _ : state) {
    if (Error err = writeSlot(1, "A game in the cave", {150, -30}, ps)) {
      state.SkipWithError(err.Message().c_str());
      break;
    }
  }
}
BENCHMARK(BM_save_existing_slot)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvinor::meta

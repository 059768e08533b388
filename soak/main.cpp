// The soak: the whole game from its entry, headless on a test clock, played by a random player
// (soak/player.hpp) for a number of passes and watched after every pass (soak/watch.hpp); every
// few thousand passes it saves and loads through the menu, and each load must give back what
// was saved (soak/errands.hpp). The game starts again whenever the player quits it. Prints one
// line starting with "soak:" and ends with status 1 on an error line, a stuck state, a load
// that differs from its save, a location never reached or memory that keeps growing; a crash or
// a sanitizer report ends it on its own.
//   talvinor_soak [passes [seed]]
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "core/config/config.hpp"
#include "core/core.hpp"
#include "core/time/time.hpp"
#include "play/font.hpp"
#include "play/play.hpp"
#include "play/state/state.hpp"
#include "soak/errands.hpp"
#include "soak/ledger.hpp"
#include "soak/player.hpp"
#include "soak/watch.hpp"

namespace {

using namespace talvinor;
namespace fs = std::filesystem;

// A small screen keeps passes cheap; everything else as the shipped settings.
constexpr const char* kSettings = R"({"AppWindowName": "Talvinor soak", "XRes": 320, "YRes": 180,
  "PanFOV": 90, "Framerate": 10, "MousePanSensit": 0.3, "VolSound": 96, "VolVoice": 112,
  "VolMusic": 64, "Lang": "en"})";
// Memory that grows by more than this across location changes after the warm-up is a leak.
constexpr std::int64_t kGrowthLimit = 64 << 20;
constexpr std::int64_t kMB = 1 << 20;
// A run this long must reach every place and screen; shorter ones (the sanitizer build's, a
// replay) check everything else.
constexpr std::int64_t kFullRun = 200000;

struct Soak {
  std::int64_t target = 200000;
  std::uint64_t seed = 0;
  std::int64_t passes = 0;
  std::int64_t games = 0;
  std::uint64_t ticks = 1000;
  core::Context* ctx = nullptr;
  state::States* st = nullptr;
  soak::Player* player = nullptr;
  soak::Errands* errands = nullptr;
  soak::Watch watch;
  soak::Ledger ledger;
};
Soak run;

[[noreturn]] void fail(const std::string& why) {
  std::printf("soak: FAILED with seed %llu at pass %lld: %s\n",
              static_cast<unsigned long long>(run.seed), static_cast<long long>(run.passes),
              why.c_str());
  std::fflush(stdout);
  std::_Exit(1);
}

// The game's clock, read once at the start of every pass: the pass before it is over, the
// next one's time and input are due.
std::uint64_t tick() {
  if (run.st == nullptr) return run.ticks;
  if (run.passes > 0) {
    if (std::string fault = run.watch.AfterPass(*run.st, run.ctx->GetTime()); !fault.empty()) {
      fail(fault + " in " + run.st->Playstate.Loc);
    }
    if (std::string fault = run.errands->AfterPass(*run.st); !fault.empty()) fail(fault);
  }
  if (run.passes >= run.target) {
    // Enough: end the game as the player would, and make sure it ends.
    SDL_Event f10{};
    f10.type = SDL_KEYDOWN;
    f10.key.keysym.scancode = SDL_SCANCODE_F10;
    f10.key.keysym.sym = SDLK_F10;
    SDL_PushEvent(&f10);
    run.st->Control.Exit = true;
    run.st->Playstate.Terminate = true;
    return run.ticks;
  }
  run.ticks += static_cast<std::uint64_t>(
      run.player->Pass(*run.ctx, *run.st, run.watch.Visits(), *run.errands));
  if (++run.passes == run.target / 5) run.watch.EndWarmUp();
  return run.ticks;
}

// A working folder of its own: a copy of the made data folder with no saves and the soak's
// settings.
fs::path makeFolder() {
  std::string name = (fs::temp_directory_path() / "talvinor-soak-XXXXXX").string();
  if (::mkdtemp(name.data()) == nullptr) fail("cannot make a working folder");
  const fs::path folder = name;
  fs::copy(TALVINOR_DATA_DIR, folder,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::remove_all(folder / "saves");
  fs::create_directory(folder / "saves");
  std::ofstream(folder / "config.json") << kSettings;
  return folder;
}

// The game's locations, the menu's followed by the check of the load it may have ended with.
play::LocationTable locations() {
  play::LocationTable table = play::Locations();
  table["META"] = [meta = table.at("META")](core::Context& ctx, state::States& st) -> Error {
    Error err = meta(ctx, st);
    if (!err) {
      if (std::string fault = run.errands->AfterMeta(ctx, st); !fault.empty()) fail(fault);
    }
    return err;
  };
  return table;
}

// One game as the entry plays it: settings, engine, fonts, the location loop from the intro.
void playOneGame(const play::LocationTable& table) {
  auto settings = config::Load();
  if (!settings) fail("Error: " + settings.error().Message());
  auto engine = core::Init(*settings);
  if (!engine) fail("Error: " + engine.error().Message());
  if (Error err = font::LoadFonts(*engine)) fail("Error: " + err.Message());
  state::States st;
  st.Playstate.Init();
  run.ctx = &*engine;
  run.st = &st;
  const Error err = play::Run(*engine, st, table);
  run.st = nullptr;
  run.ctx = nullptr;
  engine->Drop();
  if (err) fail("Error: " + err.Message());
  ++run.games;
}

std::string summary(double seconds, std::int64_t saves) {
  std::ostringstream line;
  line << "soak: seed " << run.seed << ", " << run.passes << " passes in " << run.games
       << " games, " << static_cast<long long>(seconds) << " s; reached";
  for (std::size_t i = 0; i < soak::Reachable().size(); ++i) {
    line << ' ' << soak::Reachable()[i] << ' ' << run.watch.Visits()[i];
  }
  line << "; " << saves << " slots saved, " << run.ledger.Saves() << " saves ("
       << run.ledger.SavesIntoExisting() << " into existing slots), " << run.ledger.LoadsChecked()
       << " loads checked; peak memory " << soak::Watch::PeakBytes() / kMB
       << " MB, growth after warm-up " << run.watch.MemoryGrowth() / kMB << " MB";
  return line.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) run.target = std::stoll(argv[1]);
  run.seed = argc > 2 ? std::stoull(argv[2]) : std::random_device{}();
  soak::Player player(run.seed);
  run.player = &player;
  // A random stream of their own, so that the errands' draws do not shift the player's.
  soak::Errands errands(run.seed ^ 0x9e3779b97f4a7c15, run.ledger);
  run.errands = &errands;
  const auto started = std::chrono::steady_clock::now();

  const fs::path folder = makeFolder();
  fs::current_path(folder);
  time::SetTickSource(&tick);
  const play::LocationTable table = locations();
  while (run.passes < run.target) playOneGame(table);

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const auto saves = std::distance(fs::directory_iterator("saves"), fs::directory_iterator());
  const std::string line = summary(seconds, saves);
  fs::current_path(folder.parent_path());
  fs::remove_all(folder);

  std::string faults;
  // A short run (the sanitizer build's) judges neither: it need not reach every place, and its
  // resident size is still settling (the allocator's quarantine, ray tables built in the
  // background); leaks there are the leak checker's to report.
  if (run.target >= kFullRun) {
    for (const std::string& name : run.watch.Unreached()) faults += "; never reached " + name;
    if (run.watch.MemoryGrowth() > kGrowthLimit) faults += "; memory keeps growing";
  }
  if (!faults.empty()) fail(line + faults);
  std::printf("%s\n", line.c_str());
  return 0;
}

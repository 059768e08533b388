#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "play/forward.hpp"
#include "play/meta/saves.hpp"
#include "soak/ledger.hpp"
#include "soak/press.hpp"

namespace talvinor::soak {

// The soak's errands in the menu, every few thousand passes, key by key through the real
// screens: with a game in progress it saves it under a new name, into a new slot or one that
// exists, then loads a slot back (mostly an older one, else the one just saved) or leaves the
// menu to the random play; with no game in progress it loads an older slot. The ledger records
// every save the game confirms and checks every load.
class Errands {
 public:
  Errands(std::uint64_t seed, Ledger& ledger) : random_(seed), ledger_(ledger) {}

  // Whether an errand is due: it runs at the next visit of the menu.
  bool Due() const { return untilDue_ <= 0; }
  // Whether it has waited long enough for one: the player then leaves a place for the menu.
  bool Overdue() const { return untilDue_ <= -kPatience; }
  // Called at the start of every pass: in "META", the key of this pass's step of the errand
  // under way, starting one when it is due; none when there is none.
  std::optional<Press> Next(core::Context& ctx, state::States& st);

  // After every pass: checks the listing a visit of the menu starts with, confirms a save
  // and forgets the slots the random play saved over. Returns a description of a fault, or "".
  std::string AfterPass(state::States& st);
  // After "META" ended without an error: checks the load it ended with, if any.
  std::string AfterMeta(core::Context& ctx, const state::States& st);

 private:
  enum class Mark { None, Save, Load };
  struct Step {
    Press press;
    Mark mark = Mark::None;
  };
  struct Save {
    std::int64_t slot = 0;
    bool existed = false;
    Ledger::Slot what;
    bool made = false;  // its Return pressed
  };

  void plan(const state::States& st, const meta::SaveNames& listed);
  void planSave(const meta::SaveNames& listed);
  void planLoad(std::int64_t slot);
  void toSlot(std::int64_t slot);
  void press(SDL_Scancode code, Mark mark = Mark::None);
  std::int64_t knownSlot();
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
  std::int64_t between(std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(random_);
  }

  std::mt19937_64 random_;
  Ledger& ledger_;
  std::int64_t untilDue_ = between(kEvery.first, kEvery.second);
  std::deque<Step> steps_;
  std::optional<Save> save_;
  std::int64_t loadSlot_ = 0;
  std::optional<std::int64_t> loading_;  // the slot whose load was picked, until checked
  bool inMeta_ = false;
  int named_ = 0;  // saves named so far

  // Passes from one errand until the next is due, and how long a due errand waits for the
  // random play to open the menu: each trip there costs two location changes.
  static constexpr std::pair<std::int64_t, std::int64_t> kEvery = {2000, 4000};
  static constexpr std::int64_t kPatience = 3000;
};

}  // namespace talvinor::soak

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "play/meta/saves.hpp"
#include "play/state/playstate.hpp"

namespace talvinor::soak {

// What the soak saved into each slot through the save screen, held against what the game
// later lists and loads back from it.
class Ledger {
 public:
  // What the game held when it saved a slot.
  struct Slot {
    std::string name;
    double yaw = 0;
    double pitch = 0;
    state::Playstate progress;
  };

  // A save the game confirmed: slot n now holds this. `existed` when the slot was listed before.
  void Saved(std::int64_t n, Slot slot, bool existed);
  // The slots whose saves are known, by number.
  const std::map<std::int64_t, Slot>& Slots() const { return slots_; }

  // On entry into the menu: every known slot must be listed under the name it was saved with.
  // Returns a description of the fault, or "".
  std::string CheckListing(const meta::SaveNames& listed) const;
  // Later in a visit of the menu: a slot that the random play saved over is known no more.
  void Follow(const meta::SaveNames& listed);
  // After a load of slot n: the progress and the view the game now holds must be what was
  // saved, as a load changes them: the next location is the one the game was saved from, the
  // view brought into range. Returns a description of the fault, or "".
  std::string CheckLoad(std::int64_t n, std::pair<double, double> orient,
                        const state::Playstate& progress);

  int Saves() const { return saves_; }
  int SavesIntoExisting() const { return savesIntoExisting_; }
  int LoadsChecked() const { return loadsChecked_; }

 private:
  std::map<std::int64_t, Slot> slots_;
  int saves_ = 0;
  int savesIntoExisting_ = 0;
  int loadsChecked_ = 0;
};

}  // namespace talvinor::soak

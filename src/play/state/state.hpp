#pragma once

#include <memory>
#include <string>

#include "play/state/control.hpp"
#include "play/state/playstate.hpp"

namespace talvinor::state {

// Holds the current location's own record (its done flags and whatever else its masters share),
// or none. The record's type is declared by the location, so only the location's own code can
// name it; reading it as any other type gives none. The record stays at one address for as long
// as it is held, so its flags can be handed out with requests.
class Local {
 public:
  // Replaces any held record by a new value-initialised one (all flags false) and returns it.
  template <class Record>
  Record& Make() {
    auto holder = std::make_unique<Holder<Record>>();
    Record& record = holder->record;
    held_ = std::move(holder);
    return record;
  }

  // The held record if it is a Record, else nullptr.
  template <class Record>
  [[nodiscard]] Record* As() {
    auto* holder = dynamic_cast<Holder<Record>*>(held_.get());
    return holder != nullptr ? &holder->record : nullptr;
  }
  template <class Record>
  [[nodiscard]] const Record* As() const {
    const auto* holder = dynamic_cast<const Holder<Record>*>(held_.get());
    return holder != nullptr ? &holder->record : nullptr;
  }

  [[nodiscard]] bool Empty() const { return held_ == nullptr; }
  void Reset() { held_.reset(); }

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class Record>
  struct Holder final : HolderBase {
    Record record{};
  };

  std::unique_ptr<HolderBase> held_;
};

// The one game state of the run, handed to every location and kept by every master.
class States {
 public:
  state::Playstate Playstate;  // replaced whole by a new game and by a load
  state::Control Control;      // a new zero record before every location
  state::Local Local;          // none before every location; set by the location function

  // Leaves the location for the named one at the end of this pass.
  void Exit(std::string next);
};

}  // namespace talvinor::state

#include "play/state/playstate.hpp"

#include <algorithm>

namespace talvinor::state {

void Playstate::Init() {
  Loc = "INTRO";
  Items = {};
}

void Playstate::Begin() {
  NextLoc = "sponge";
  Items = {"globe", "vase", "rodent"};
}

void Playstate::AddItem(const std::string& name) { Items.push_back(name); }

void Playstate::RemItem(const std::string& name) {
  auto found = std::ranges::find(Items, name);
  if (found != Items.end()) {
    Items.erase(found);
  }
}

}  // namespace talvinor::state

#include "play/state/playstate.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

namespace talvinor::state {

namespace {
// A record of static storage that is never read: only the addresses of its fields are compared,
// and those are constants even though constructing its strings is not.
const Playstate addressProbe;

// True when EachField visits the fields of a record exactly in the order they are declared.
// The structured binding names every declared field, so a field added to Playstate stops the
// build there first; once it is named, a field missing from EachField, or listed out of
// order, fails the assertion below.
consteval bool eachFieldVisitsEveryFieldInOrder() {
  const Playstate& ps = addressProbe;
  auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15] = ps;
  const std::array<const void*, 16> declared = {&f0, &f1, &f2,  &f3,  &f4,  &f5,  &f6,  &f7,
                                                &f8, &f9, &f10, &f11, &f12, &f13, &f14, &f15};
  std::size_t visited = 0;
  bool inOrder = true;
  EachField(ps, [&](const char*, const auto& field) {
    inOrder = inOrder && visited < declared.size() && declared[visited] == &field;
    ++visited;
  });
  return inOrder && visited == declared.size();
}
static_assert(eachFieldVisitsEveryFieldInOrder(),
              "EachField must visit every field of Playstate once, in declaration order");
}  // namespace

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

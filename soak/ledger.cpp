/*
 * Records what the soak saved into each slot (name, view and progress) and checks the game's save
 * listing and every load against those records. Saved enters or replaces a slot's record. Follow
 * drops any record the game no longer lists under its saved name, so CheckListing and CheckLoad
 * only judge saves that are still known. The counters tally saves, saves into slots that already
 * existed, and loads that passed.
 */
#include "soak/ledger.hpp"

#include <cmath>
#include <cstdio>

namespace talvinor::soak {

namespace {

// The game keeps the yaw in [-180, 180) and a load brings it there again, by way of an addition
// of 360 and its subtraction that may round its last bits; anything further off was not
// given back.
constexpr double kYawRounding = 1e-9;

std::string degrees(double yaw, double pitch) {
  char text[80];
  // %.17g prints enough digits to tell apart two doubles that differ only in their last bits.
  std::snprintf(text, sizeof text, "yaw %.17g, pitch %.17g", yaw, pitch);
  return text;
}

std::string json(const state::Playstate& progress) {
  const auto text = meta::encodePlaystate(progress);
  // When encoding fails, its error message takes the JSON's place, so the fault still gets a
  // description.
  return text ? *text : text.error().Message();
}

}  // namespace

void Ledger::Saved(std::int64_t n, Slot slot, bool existed) {
  slots_[n] = std::move(slot);
  ++saves_;
  if (existed) ++savesIntoExisting_;
}

std::string Ledger::CheckListing(const meta::SaveNames& listed) const {
  // The map is ordered, so the lowest-numbered faulty slot is reported; listed slots the ledger
  // does not know are never checked.
  for (const auto& [n, slot] : slots_) {
    const auto found = listed.find(n);
    if (found == listed.end()) return "slot " + std::to_string(n) + " is not listed";
    if (found->second != slot.name) {
      return "slot " + std::to_string(n) + " is listed as \"" + found->second + "\", saved as \"" +
             slot.name + "\"";
    }
  }
  return {};
}

void Ledger::Follow(const meta::SaveNames& listed) {
  std::erase_if(slots_, [&](const auto& entry) {
    const auto found = listed.find(entry.first);
    // For example, slot 3 saved as "a" but listed as "b" is dropped, as is any slot missing from
    // the listing.
    return found == listed.end() || found->second != entry.second.name;
  });
}

std::string Ledger::CheckLoad(std::int64_t n, std::pair<double, double> orient,
                              const state::Playstate& progress) {
  const std::string which = "the load of slot " + std::to_string(n);
  const auto found = slots_.find(n);
  if (found == slots_.end()) return which + ": nothing known was saved there";
  const Slot& saved = found->second;
  state::Playstate expected = saved.progress;
  // A load sets NextLoc to PrevLoc, so the expected state must do the same before the whole-state
  // comparison, or every load would differ.
  expected.NextLoc = expected.PrevLoc;
  if (progress != expected) {
    return which + " gave back " + json(progress) + ", expected " + json(expected);
  }
  const auto [yaw, pitch] = orient;
  // Only yaw gets a tolerance; for example, 170 against 170.0000000000001 passes, while any change
  // in pitch fails.
  if (std::abs(yaw - saved.yaw) > kYawRounding || pitch != saved.pitch) {
    return which + " turned the view to " + degrees(yaw, pitch) + ", saved at " +
           degrees(saved.yaw, saved.pitch);
  }
  // Only loads that pass both checks are counted.
  ++loadsChecked_;
  return {};
}

}  // namespace talvinor::soak

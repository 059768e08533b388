#include "soak/errands.hpp"

#include <iterator>

#include "core/core.hpp"
#include "play/meta/local.hpp"
#include "play/meta/meta.hpp"
#include "play/state/state.hpp"

namespace talvinor::soak {

namespace {

// Three Escapes reach the menu from anywhere in it: they end the typing of a name, leave the
// save, load or help screen, and do nothing in the menu itself.
constexpr int kEscapesToMenu = 3;

// The smallest slot number with nothing listed.
std::int64_t freeSlot(const meta::SaveNames& listed) {
  std::int64_t n = 1;
  while (listed.contains(n)) ++n;
  return n;
}

}  // namespace

std::optional<Press> Errands::Next(core::Context& ctx, state::States& st) {
  --untilDue_;
  if (st.Playstate.Loc != "META") return std::nullopt;
  if (steps_.empty() && Due()) {
    if (auto local = meta::localOf(st)) plan(st, (*local)->savenames);
  }
  if (steps_.empty()) return std::nullopt;
  const Step step = steps_.front();
  steps_.pop_front();
  if (step.mark == Mark::Save) {
    // What the game holds as it saves; nothing in the menu changes it before the save.
    const auto [yaw, pitch] = ctx.Orient();
    save_->what.yaw = yaw;
    save_->what.pitch = pitch;
    save_->what.progress = st.Playstate;
    save_->made = true;
  } else if (step.mark == Mark::Load) {
    loading_ = loadSlot_;
  }
  return step.press;
}

std::string Errands::AfterPass(state::States& st) {
  const bool inMeta = st.Playstate.Loc == "META";
  const bool entered = inMeta && !inMeta_;
  inMeta_ = inMeta;
  if (loading_) return "the load of slot " + std::to_string(*loading_) + " left the menu open";
  if (!inMeta) {
    if (!steps_.empty()) return "the menu closed in the middle of an errand";
    return {};
  }
  const auto local = meta::localOf(st);
  if (!local) return local.error().Message();
  const meta::SaveNames& listed = (*local)->savenames;
  if (entered) {
    if (std::string fault = ledger_.CheckListing(listed); !fault.empty()) return fault;
  }
  if (save_ && save_->made) {
    const auto found = listed.find(save_->slot);
    if (found == listed.end() || found->second != save_->what.name) {
      return "the save into slot " + std::to_string(save_->slot) + " as \"" + save_->what.name +
             "\" did not take";
    }
    ledger_.Saved(save_->slot, std::move(save_->what), save_->existed);
    save_.reset();
  }
  ledger_.Follow(listed);
  return {};
}

std::string Errands::AfterMeta(core::Context& ctx, const state::States& st) {
  if (!loading_) return {};
  const std::int64_t slot = *loading_;
  loading_.reset();
  return ledger_.CheckLoad(slot, ctx.Orient(), st.Playstate);
}

void Errands::plan(const state::States& st, const meta::SaveNames& listed) {
  const bool inGame = meta::gameInProgress(st.Playstate);
  if (!inGame && ledger_.Slots().empty()) return;  // nothing to do until a game runs
  for (int i = 0; i < kEscapesToMenu; ++i) press(SDL_SCANCODE_ESCAPE);
  if (inGame) {
    planSave(listed);
    press(SDL_SCANCODE_ESCAPE);  // back to the menu
    // Mostly an older slot: its progress and view differ from the game's more often than those
    // just saved, so the load has more to give back.
    if (chance(0.7)) planLoad(chance(0.25) ? save_->slot : knownSlot());
  } else {
    planLoad(knownSlot());
  }
  untilDue_ = between(kEvery.first, kEvery.second);
}

void Errands::planSave(const meta::SaveNames& listed) {
  std::int64_t slot = freeSlot(listed);
  if (!listed.empty() && chance(0.5)) {
    slot =
        std::next(listed.begin(), between(0, static_cast<std::int64_t>(listed.size()) - 1))->first;
  }
  save_.emplace();
  save_->slot = slot;
  save_->existed = listed.contains(slot);
  save_->what.name = "Soak save " + std::to_string(++named_);
  press(SDL_SCANCODE_S);
  press(SDL_SCANCODE_RETURN);  // the save screen
  toSlot(slot);
  press(SDL_SCANCODE_RETURN);  // a name
  for (const char c : save_->what.name) steps_.push_back({typedKey(c)});
  press(SDL_SCANCODE_RETURN, Mark::Save);
}

void Errands::planLoad(std::int64_t slot) {
  loadSlot_ = slot;
  press(SDL_SCANCODE_L);
  press(SDL_SCANCODE_RETURN);  // the load screen
  toSlot(slot);
  press(SDL_SCANCODE_RETURN, Mark::Load);
}

// The save and load screens open with slot 1 selected.
void Errands::toSlot(std::int64_t slot) {
  for (std::int64_t n = 1; n < slot; ++n) press(SDL_SCANCODE_DOWN);
}

void Errands::press(SDL_Scancode code, Mark mark) {
  steps_.push_back({{code, SDL_GetKeyFromScancode(code)}, mark});
}

// One of the slots whose saves are known, the one about to be saved included.
std::int64_t Errands::knownSlot() {
  const auto& known = ledger_.Slots();
  const auto count = static_cast<std::int64_t>(known.size()) + (save_ ? 1 : 0);
  const std::int64_t pick = between(0, count - 1);
  if (pick == static_cast<std::int64_t>(known.size())) return save_->slot;
  return std::next(known.begin(), pick)->first;
}

}  // namespace talvinor::soak

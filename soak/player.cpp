#include "soak/player.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <tuple>

#include "core/core.hpp"
#include "core/low/low.hpp"
#include "core/world/scan.hpp"
#include "play/meta/meta.hpp"
#include "play/state/state.hpp"
#include "soak/errands.hpp"
#include "soak/press.hpp"

namespace talvinor::soak {

namespace {

// Every key the masters and the meta screens poll, plus Space, which the intro and the credits
// take as a skip key. F10 ends the game at once and is never pressed; Escape leaves a place for
// the menu and is pressed more rarely, so that the places are played for a while.
constexpr std::array kKeys = {
    SDL_SCANCODE_I,      SDL_SCANCODE_T,        SDL_SCANCODE_TAB,       SDL_SCANCODE_DOWN,
    SDL_SCANCODE_UP,     SDL_SCANCODE_LEFT,     SDL_SCANCODE_RIGHT,     SDL_SCANCODE_H,
    SDL_SCANCODE_L,      SDL_SCANCODE_N,        SDL_SCANCODE_Q,         SDL_SCANCODE_R,
    SDL_SCANCODE_S,      SDL_SCANCODE_RETURN,   SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_HOME,
    SDL_SCANCODE_PAGEUP, SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_ENTER,  SDL_SCANCODE_KP_2,
    SDL_SCANCODE_KP_3,   SDL_SCANCODE_KP_4,     SDL_SCANCODE_KP_6,      SDL_SCANCODE_KP_7,
    SDL_SCANCODE_KP_8,   SDL_SCANCODE_KP_9,     SDL_SCANCODE_SPACE,
};

const std::vector<std::string> kReachable = {"sponge",   "cave",  "wimpfen", "toweroom",
                                             "toweroof", "INTRO", "META",    "CREDITS"};

// The progress the story has made by the time the troop has taken the drawing: the vase has
// gone into the well and every item carried since has gone into the drawing.
void grantTroopDrawing(state::Playstate& ps) {
  ps.CaveVisited = ps.FloraTalked = ps.FloraGaveTask = ps.FloraGaveGift = true;
  ps.WimpfenVisited = ps.TroopTakenDraw = ps.WellUsed = true;
  ps.Items.clear();
}

// The game's places are named in lower case, the screens around them in upper case.
bool isPlace(const std::string& location) {
  return !location.empty() && std::islower(static_cast<unsigned char>(location.front())) != 0;
}

}  // namespace

const std::vector<std::string>& Reachable() { return kReachable; }

std::int64_t Player::Pass(core::Context& ctx, state::States& st, const std::vector<int>& visits,
                          Errands& errands) {
  const std::string& loc = st.Playstate.Loc;
  const bool place = isPlace(loc);
  if (loc != location_) {
    // The stay in the game goes on across a visit of the menu, back by a resume or a load, so
    // that errands there do not keep the player from steering out of a place.
    if (loc == "META" && isPlace(location_)) stayBeforeMenu_ = {stay_, steerAfter_};
    location_ = loc;
    steering_ = 0;
    if (place && stayBeforeMenu_) {
      std::tie(stay_, steerAfter_) = *stayBeforeMenu_;
    } else {
      stay_ = 0;
      // The screens around the game are left sooner than the places.
      steerAfter_ = place ? between(1000, 5000) : between(50, 400);
    }
    if (loc != "META") stayBeforeMenu_.reset();
  }
  ++stay_;
  mod_ = KMOD_NONE;
  const state::OperMode mode = st.Control.Mode;
  if (const std::optional<Press> errand = errands.Next(ctx, st)) {
    key(errand->code, errand->sym, errand->mod);
  } else if (errands.Overdue() && place &&
             (mode == state::ModeFreelook || mode == state::ModeFixedlook)) {
    key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  } else if (stay_ > steerAfter_ && !steer(ctx, st, visits)) {
    stay_ = 0;  // gave up: play at random for another while
    steering_ = 0;
  } else if (stay_ <= steerAfter_) {
    randomInput();
  }
  SDL_SetModState(static_cast<SDL_Keymod>(mod_));
  return chance(0.01) ? between(200, 1500) : between(1, 40);
}

void Player::randomInput() {
  if (chance(0.0003)) key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  if (chance(0.05)) {
    const SDL_Scancode code = kKeys[static_cast<std::size_t>(between(0, kKeys.size() - 1))];
    key(code, SDL_GetKeyFromScancode(code));
  }
  if (chance(0.08)) click(between(0, 2));
  if (chance(0.05)) wheel(chance(0.5) ? 1 : -1);
  if (chance(0.3)) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = between(-60, 60);
    e.motion.yrel = between(-40, 40);
    push(e);
  }
  if (chance(0.04)) {
    // A printable character, upper case with Shift.
    const Press typed = typedKey(static_cast<char>(between(32, 126)));
    if (typed.code != SDL_SCANCODE_UNKNOWN && typed.code != SDL_SCANCODE_F10) {
      key(typed.code, typed.sym, typed.mod);
    }
  }
}

const Player::Exit* Player::pickExit(const std::string& location, const std::vector<int>& visits) {
  const Exit* best = nullptr;
  int fewest = 0;
  for (const Exit& e : StoryExits()) {
    if (location != e.location) continue;
    const auto at = std::ranges::find(kReachable, e.next) - kReachable.begin();
    const int seen = visits[static_cast<std::size_t>(at)];
    if (best == nullptr || seen < fewest || (seen == fewest && chance(0.5))) {
      best = &e;
      fewest = seen;
    }
  }
  return best;
}

bool Player::steer(core::Context& ctx, state::States& st, const std::vector<int>& visits) {
  if (++steering_ > 600) return false;
  state::Control& control = st.Control;
  const std::string& loc = st.Playstate.Loc;
  if (loc == "INTRO" || loc == "CREDITS") {
    if (steering_ % 10 == 0) key(SDL_SCANCODE_RETURN, SDLK_RETURN);
    return true;
  }
  if (loc == "META") {
    // Out of a sub-screen, then resume the game when there is one, else start a new one.
    const bool resume = meta::gameInProgress(st.Playstate);
    if (steering_ % 20 == 0) key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    if (steering_ % 20 == 5)
      key(resume ? SDL_SCANCODE_R : SDL_SCANCODE_N, resume ? SDLK_r : SDLK_n);
    if (steering_ % 20 == 6) key(SDL_SCANCODE_RETURN, SDLK_RETURN);
    return true;
  }
  if (steering_ == 1) exit_ = pickExit(loc, visits);
  if (exit_ == nullptr) return false;
  switch (control.Mode) {
    case state::ModeFreelook:
      if (steering_ % 3 == 0) key(SDL_SCANCODE_TAB, SDLK_TAB);
      break;
    case state::ModeFixedlook:
      control.Item.clear();  // exits take no item in hand
      if (std::string(exit_->next) == "toweroom") grantTroopDrawing(st.Playstate);
      if (steering_ % 4 == 0) aim(ctx, *exit_);
      if (steering_ % 4 == 1) click(0);
      break;
    case state::ModeInventory:
      if (steering_ % 3 == 0) key(SDL_SCANCODE_I, SDLK_i);
      break;
    case state::ModeTalk:
      // Through the speeches, then down the replies (the last one takes leave) and pick one.
      if (steering_ % 12 == 0) click(2);
      if (steering_ % 12 > 0 && steering_ % 12 < 10) wheel(-1);
      if (steering_ % 12 == 10) click(0);
      break;
    case state::ModePassive:
      break;  // a scripted step runs to its end by itself
    default:
      if (steering_ % 3 == 0) click(2);
      break;
  }
  return true;
}

void Player::aim(core::Context& ctx, const Exit& exit) {
  if (*exit.zone == '\0') {
    // The flat picture's exit is its edge.
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = -100000;
    push(e);
    return;
  }
  const auto text = low::ReadFile(std::string("zones/") + exit.zone);
  if (!text) return;
  const auto rects = world::scanZone(*text);
  if (rects.empty()) return;
  const world::rect& r = rects.front();
  const double x = static_cast<double>(r.x + r.w / 2);
  const double y = static_cast<double>(r.y + r.h / 2);
  ctx.SetOrient((2048 - x) * 360 / 4096, 90 - (y + 0.5) * 180 / 2048);
  ctx.Input.SetMousePos(0, 0);
}

void Player::push(SDL_Event e) { SDL_PushEvent(&e); }

void Player::key(SDL_Scancode code, SDL_Keycode sym, std::uint16_t mod) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  mod_ |= mod;
  push(e);
}

void Player::wheel(int steps) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = steps;
  push(e);
}

void Player::click(int button) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.state = SDL_PRESSED;
  e.button.button = static_cast<std::uint8_t>(SDL_BUTTON_LEFT + button);
  push(e);
}

}  // namespace talvinor::soak

/*
 * Drives the input service through SDL's real event queue: tests push events, call Sync to pump
 * them into the state of one pass, then read it through the polls and getters. The cursor is kept
 * in screen pixels centred on 0,0. While unlocked, motion also turns the view by half a degree per
 * pixel times MousePanSensit, with yaw wrapping into [-180, 180) and pitch clamped to ±90. Dir
 * combines the view with the cursor's offset on a tangent plane. Key, button, wheel and
 * typed-character polls consume what they report, and the next Sync discards whatever was not
 * polled.
 */
#include "core/input/input.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

namespace talvinor::input {
namespace {

// Events go through SDL's real queue and the service's own pump; nothing of SDL is replaced.
class InputTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Modifier state is SDL-wide; clearing it keeps a shift set by one test out of the next.
    SDL_SetModState(KMOD_NONE);
  }
  void TearDown() override {
    SDL_SetModState(KMOD_NONE);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  // The defaults give a 1280 by 720 view with a 90-degree field, the numbers behind the worked
  // cases below.
  static config::Config settings(std::int64_t xres = 1280, std::int64_t yres = 720,
                                 double sensit = 1.0, bool leftHand = false) {
    config::Config cfg;
    cfg.XRes = xres;
    cfg.YRes = yres;
    cfg.PanFOV = 90;
    cfg.MousePanSensit = sensit;
    cfg.LeftHand = leftHand;
    return cfg;
  }

  // A started service with whatever SDL queued at start-up already pumped away.
  static Context started(const config::Config& cfg) {
    Result<Context> in = Init(cfg);
    EXPECT_TRUE(in.has_value());
    in->Sync();
    return std::move(*in);
  }

  static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  static void pushKey(SDL_Scancode scancode, SDL_Keycode sym, bool down = true,
                      bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    push(e);
  }
  static void pushMotion(std::int32_t xrel, std::int32_t yrel) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = xrel;
    e.motion.yrel = yrel;
    push(e);
  }
  static void pushButton(std::uint8_t button, bool down = true) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    push(e);
  }
  static void pushWheel(std::int32_t x, std::int32_t y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = x;
    e.wheel.y = y;
    push(e);
  }
};

TEST_F(InputTest, StartsCentredUnlockedAndLookingAhead) {
  Context in = started(settings());
  EXPECT_EQ(in.MousePos(), (std::pair<std::int64_t, std::int64_t>{0, 0}));
  EXPECT_EQ(in.Orient(), (std::pair<double, double>{0, 0}));
  EXPECT_EQ(in.Dir(), (std::pair<double, double>{0, 0}));
  pushMotion(0, -2);
  in.Sync();
  // yrel -2 is motion away from the player; at half a degree per pixel it raises the pitch by 1.
  EXPECT_DOUBLE_EQ(in.Orient().second, 1.0) << "unlocked at start: motion turns the view";
}

// One motion event from a set orientation; the want fields are the orientation and cursor expected
// after the Sync.
struct MotionCase {
  const char* name;
  double sensit;
  bool locked;
  double yaw, pitch;
  std::int32_t xrel, yrel;
  double wantYaw, wantPitch;
  std::int64_t wantX, wantY;
};
std::ostream& operator<<(std::ostream& os, const MotionCase& c) { return os << c.name; }

class MotionTest : public InputTest, public testing::WithParamInterface<MotionCase> {};

TEST_P(MotionTest, MovesCursorAndTurnsViewWhileUnlocked) {
  const MotionCase& c = GetParam();
  Context in = started(settings(1280, 720, c.sensit));
  in.SetOrient(c.yaw, c.pitch);
  if (c.locked) in.LockOrient();
  pushMotion(c.xrel, c.yrel);
  in.Sync();
  EXPECT_DOUBLE_EQ(in.Orient().first, c.wantYaw);
  EXPECT_DOUBLE_EQ(in.Orient().second, c.wantPitch);
  EXPECT_EQ(in.MousePos(), (std::pair<std::int64_t, std::int64_t>{c.wantX, c.wantY}));
  EXPECT_TRUE(std::isfinite(in.Dir().first) && std::isfinite(in.Dir().second));
}

// Worked numbers: RightTurnsRight turns by 10 * 0.4 * 0.5 = 2 degrees, negative for a move right.
// 179.5 + 0.5 reaches 180 and wraps to -180; -179.5 - 1 = -180.5 wraps to 179.5; 10 - 10 = 0; 85 +
// 150 clamps to 90. 5000 pixels at 0.001 turn only 2.5 degrees while the cursor stops at 639. In
// the last case 10 * 1.7e308 * 0.5 overflows to infinity: an infinite turn leaves the yaw at 30,
// and the pitch goes to -infinity and clamps to -90.
INSTANTIATE_TEST_SUITE_P(
    Events, MotionTest,
    testing::Values(
        MotionCase{"RightTurnsRight", 0.4, false, 0, 0, 10, 0, -2, 0, 10, 0},
        MotionCase{"LockedMovesOnlyCursor", 0.4, true, 0, 0, 10, 0, 0, 0, 10, 0},
        MotionCase{"AwayLooksUp", 1, false, 0, 0, 0, -20, 0, 10, 0, -20},
        MotionCase{"TowardsLooksDown", 1, false, 0, 0, 0, 20, 0, -10, 0, 20},
        MotionCase{"YawOf180WrapsToMinus180", 1, false, 179.5, 0, -1, 0, -180, 0, -1, 0},
        MotionCase{"YawBelowMinus180Wraps", 2, false, -179.5, 0, 1, 0, 179.5, 0, 1, 0},
        MotionCase{"FullTurnIsZero", 1, false, 10, 0, 20, 0, 0, 0, 20, 0},
        MotionCase{"PitchStopsAt90", 1, false, 0, 85, 0, -300, 0, 90, 0, -300},
        MotionCase{"PitchStopsAtMinus90", 1, false, 0, -85, 0, 300, 0, -90, 0, 300},
        MotionCase{"CursorStopsAtRightEdge", 0.001, false, 0, 0, 5000, 0, -2.5, 0, 639, 0},
        MotionCase{"CursorStopsAtTopEdge", 0.001, true, 0, 0, 0, -5000, 0, 0, 0, -360},
        // The settings' largest number: the turn overflows, the view stays finite.
        MotionCase{"TurnBeyondTheDoublesKeepsTheYaw", 1.7e308, false, 30, 10, 10, 3, 30, -90, 10,
                   3}),
    [](const testing::TestParamInfo<MotionCase>& info) { return std::string(info.param.name); });

// Both events of the pass are added. xrel 20 at 0.4 is 20 * 0.4 * 0.5 = 4 degrees to the right, so
// the yaw is -4; yrel -2 gives a pitch of +0.4.
TEST_F(InputTest, EveryMotionEventOfAPassCounts) {
  Context in = started(settings(1280, 720, 0.4));
  pushMotion(10, 4);
  pushMotion(10, -6);
  in.Sync();
  EXPECT_DOUBLE_EQ(in.Orient().first, -4);
  EXPECT_DOUBLE_EQ(in.Orient().second, 0.4);
  EXPECT_EQ(in.MousePos(), (std::pair<std::int64_t, std::int64_t>{20, -2}));
}

// Locked, the view stays at 0,0 but the cursor moves to -640, the left edge. One pixel is
// 0.0015625 on the tangent plane, so atan(640 * 0.0015625) = atan(1) = 45 degrees to the left.
TEST_F(InputTest, MotionUpdatesTheCursorDirectionAlsoWhenLocked) {
  Context in = started(settings());
  in.LockOrient();
  pushMotion(-640, 0);
  in.Sync();
  EXPECT_NEAR(in.Dir().first, 45, 1e-9);
  EXPECT_NEAR(in.Dir().second, 0, 1e-9);
}

// An orientation and cursor position, with the direction Dir should report for them.
struct DirCase {
  double yaw, pitch;
  std::int64_t x, y;
  double phi, theta;
};
std::ostream& operator<<(std::ostream& os, const DirCase& c) {
  return os << "orient(" << c.yaw << "," << c.pitch << ")cursor(" << c.x << "," << c.y << ")";
}

class DirTest : public InputTest, public testing::WithParamInterface<DirCase> {};

TEST_P(DirTest, NamesThePanoramaPointUnderTheCursor) {
  const DirCase& c = GetParam();
  Context in = started(settings());
  in.SetOrient(c.yaw, c.pitch);
  in.SetMousePos(c.x, c.y);
  // Tolerance 5e-4 because the expected angles are given to four decimals.
  EXPECT_NEAR(in.Dir().first, c.phi, 5e-4);
  EXPECT_NEAR(in.Dir().second, c.theta, 5e-4);
}

// XRes 1280 and PanFOV 90: one pixel is 0.0015625 on the tangent plane.
INSTANTIATE_TEST_SUITE_P(
    Worked, DirTest,
    testing::Values(DirCase{0, 0, -640, 0, 45, 0}, DirCase{0, 0, 639, 0, -44.9552, 0},
                    DirCase{0, 0, 0, -360, 0, 29.3578}, DirCase{0, 0, 0, 359, 0, -29.2897},
                    DirCase{170, 0, -640, 0, -145, 0}, DirCase{-30, 20, 0, 0, -30, 20},
                    DirCase{30, 90, 0, 0, 30, 90}, DirCase{30, -90, 0, 0, 30, -90},
                    // On the centre column the cursor is atan(y × step) below the pitch.
                    DirCase{0, 60, 0, 359, 0, 30.7103}));

struct OrientCase {
  double yaw, pitch, wantYaw, wantPitch;
};
std::ostream& operator<<(std::ostream& os, const OrientCase& c) {
  return os << "(" << c.yaw << "," << c.pitch << ")";
}

class SetOrientTest : public InputTest, public testing::WithParamInterface<OrientCase> {};

TEST_P(SetOrientTest, NormalisesYawAndClampsPitch) {
  const OrientCase& c = GetParam();
  Context in = started(settings());
  // Locked so the cursor is centred and Dir must equal the orientation just set.
  in.LockOrient();
  in.SetOrient(c.yaw, c.pitch);
  EXPECT_DOUBLE_EQ(in.Orient().first, c.wantYaw);
  EXPECT_DOUBLE_EQ(in.Orient().second, c.wantPitch);
  EXPECT_NEAR(in.Dir().first, c.wantYaw, 1e-9) << "the cursor is centred";
  EXPECT_NEAR(in.Dir().second, c.wantPitch, 1e-9);
}

// Worked: 540 - 360 = 180, which wraps to -180 like 180 itself; 359.5 - 360 = -0.5; -725 + 720 =
// -5. A NaN yaw or pitch, and an infinite yaw, keep the previous value, while an infinite pitch is
// clamped like any other.
INSTANTIATE_TEST_SUITE_P(Values, SetOrientTest,
                         testing::Values(OrientCase{0, 120, 0, 90}, OrientCase{540, 0, -180, 0},
                                         OrientCase{180, 0, -180, 0}, OrientCase{-180, 0, -180, 0},
                                         OrientCase{359.5, -100, -0.5, -90},
                                         OrientCase{-725, 45, -5, 45},
                                         OrientCase{179.75, 90, 179.75, 90},
                                         // What has no direction leaves the view as it was.
                                         OrientCase{NAN, NAN, 0, 0},
                                         OrientCase{INFINITY, -INFINITY, 0, -90}));

// Cursor limits run from -res/2 to res/2 - 1 with integer halves. 1001 gives -500..499 and a
// height of 5 gives -2..1, one position fewer than the resolution for odd sizes.
struct EdgeCase {
  std::int64_t xres, yres;
  std::int64_t minX, maxX, minY, maxY;
};
std::ostream& operator<<(std::ostream& os, const EdgeCase& c) {
  return os << c.xres << "x" << c.yres;
}

class EdgeTest : public InputTest, public testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeTest, CursorStopsAtItsLimitsWherePosOnEdgeHolds) {
  const EdgeCase& c = GetParam();
  Context in = started(settings(c.xres, c.yres));
  using Pos = std::pair<std::int64_t, std::int64_t>;
  // Values far outside are clamped to the limits rather than refused.
  in.SetMousePos(-100000, -100000);
  EXPECT_EQ(in.MousePos(), (Pos{c.minX, c.minY}));
  in.SetMousePos(100000, 100000);
  EXPECT_EQ(in.MousePos(), (Pos{c.maxX, c.maxY}));

  // PosOnEdge holds when one coordinate sits on a limit, with the other coordinate at 0.
  const Pos onEdge[] = {{c.minX, 0}, {0, c.minY}, {c.maxX, 0}, {0, c.maxY}};
  for (const Pos& p : onEdge) {
    in.SetMousePos(p.first, p.second);
    EXPECT_TRUE(in.PosOnEdge()) << p.first << "," << p.second;
  }
  // One step in from every limit is not an edge.
  const Pos inside[] = {{c.minX + 1, c.minY + 1}, {c.maxX - 1, c.maxY - 1}, {0, 0}};
  for (const Pos& p : inside) {
    in.SetMousePos(p.first, p.second);
    EXPECT_FALSE(in.PosOnEdge()) << p.first << "," << p.second;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, EdgeTest,
                         testing::Values(EdgeCase{1280, 720, -640, 639, -360, 359},
                                         EdgeCase{1001, 1001, -500, 499, -500, 499},
                                         EdgeCase{6, 5, -3, 2, -2, 1}));

TEST_F(InputTest, PosInRectIsHalfOpen) {
  Context in = started(settings());
  struct Case {
    std::int64_t cx, cy;
    bool inside;
  };
  // The rectangle x 10..19, y -5..4.
  const Case cases[] = {{10, -5, true}, {19, 4, true},   {20, 0, false}, {9, 0, false},
                        {15, 5, false}, {15, -6, false}, {15, 0, true}};
  for (const Case& c : cases) {
    in.SetMousePos(c.cx, c.cy);
    // Arguments are x, y, width and height; the left and top limits are inside, while x + width
    // and y + height are outside.
    EXPECT_EQ(in.PosInRect(10, -5, 10, 10), c.inside) << c.cx << "," << c.cy;
  }
}

TEST_F(InputTest, LockCentresTheCursorAndUnlockLeavesIt) {
  Context in = started(settings());
  in.SetOrient(30, 10);
  in.SetMousePos(100, 50);
  // Locking moves the cursor back to 0,0, so Dir becomes the orientation itself.
  in.LockOrient();
  EXPECT_EQ(in.MousePos(), (std::pair<std::int64_t, std::int64_t>{0, 0}));
  EXPECT_NEAR(in.Dir().first, 30, 1e-9);
  EXPECT_NEAR(in.Dir().second, 10, 1e-9);

  in.SetMousePos(100, 50);
  // Unlocking keeps the cursor where it was set, and motion turns the view again: 2 pixels to the
  // right take 1 degree off the yaw of 30.
  in.UnlockOrient();
  EXPECT_EQ(in.MousePos(), (std::pair<std::int64_t, std::int64_t>{100, 50}));
  pushMotion(2, 0);
  in.Sync();
  EXPECT_DOUBLE_EQ(in.Orient().first, 29);
}

TEST_F(InputTest, KeysOfOnePassAreQueuedAndConsumedByPolls) {
  Context in = started(settings());
  pushKey(SDL_SCANCODE_A, SDLK_a);
  pushKey(SDL_SCANCODE_B, SDLK_b);
  in.Sync();
  // Sync queued every key pressed in the pass.
  EXPECT_TRUE(in.PollKey(SDL_SCANCODE_A));
  EXPECT_FALSE(in.PollKey(SDL_SCANCODE_A)) << "a poll consumes the key";
  EXPECT_TRUE(in.PollKey(SDL_SCANCODE_B));
  EXPECT_FALSE(in.PollKey(SDL_SCANCODE_C));
}

TEST_F(InputTest, KeyRepeatCountsAsPressAndKeyUpIsDropped) {
  Context in = started(settings());
  // A repeat event from a held key counts like a fresh press; a release is not queued.
  pushKey(SDL_SCANCODE_DOWN, SDLK_DOWN, true, true);
  pushKey(SDL_SCANCODE_UP, SDLK_UP, false);
  in.Sync();
  EXPECT_TRUE(in.PollKey(SDL_SCANCODE_DOWN));
  EXPECT_FALSE(in.PollKey(SDL_SCANCODE_UP));
}

TEST_F(InputTest, WhatNobodyPolledIsGoneInTheNextPass) {
  Context in = started(settings());
  pushKey(SDL_SCANCODE_T, SDLK_t);
  pushButton(SDL_BUTTON_LEFT);
  pushWheel(0, 3);
  in.Sync();
  // The second Sync takes no new events and clears every queue, and the typed character, that the
  // first left unpolled.
  in.Sync();
  EXPECT_FALSE(in.PollKey(SDL_SCANCODE_T));
  EXPECT_FALSE(in.PollBtn(0));
  EXPECT_EQ(in.PollWheel(), 0);
  EXPECT_EQ(in.PollSym128(), "");
}

TEST_F(InputTest, PollKeysClearsEveryListedKey) {
  Context in = started(settings());
  pushKey(SDL_SCANCODE_RETURN, SDLK_RETURN);
  pushKey(SDL_SCANCODE_KP_8, SDLK_KP_8);
  pushKey(SDL_SCANCODE_F10, SDLK_F10);
  in.Sync();
  // Neither key was pressed, so nothing is reported or cleared.
  EXPECT_FALSE(in.PollKeys({SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_H}));
  // Returns true if any listed key was pressed and clears all listed keys, not only the first one
  // found.
  EXPECT_TRUE(in.PollKeys({SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_KP_8}));
  EXPECT_FALSE(in.PollKey(SDL_SCANCODE_RETURN));
  EXPECT_FALSE(in.PollKey(SDL_SCANCODE_KP_8)) << "a key listed after the first one found";
  EXPECT_TRUE(in.PollKey(SDL_SCANCODE_F10)) << "an unlisted key stays";
}

TEST_F(InputTest, AKeyOutsideTheScancodeTableIsIgnored) {
  Context in = started(settings());
  // A scancode past SDL_NUM_SCANCODES. Its sym would type x, so an empty typed character shows
  // that the whole event was dropped.
  pushKey(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES + 10), SDLK_x);
  in.Sync();
  EXPECT_EQ(in.PollSym128(), "");
}

struct ButtonCase {
  bool leftHand;
  std::uint8_t sdlButton;
  unsigned index;
};
std::ostream& operator<<(std::ostream& os, const ButtonCase& c) {
  return os << (c.leftHand ? "lefthand" : "righthand") << "_button" << int(c.sdlButton);
}

class ButtonTest : public InputTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonTest, PressIsReportedOnceUnderItsIndex) {
  const ButtonCase& c = GetParam();
  Context in = started(settings(1280, 720, 1, c.leftHand));
  pushButton(c.sdlButton);
  in.Sync();
  for (unsigned b = 0; b < 3; ++b) {
    if (b != c.index) {
      EXPECT_FALSE(in.PollBtn(b)) << b;
    }
  }
  EXPECT_TRUE(in.PollBtn(c.index));
  EXPECT_FALSE(in.PollBtn(c.index));
}

// Right-handed, SDL's left, middle and right buttons are indexes 0, 1 and 2; LeftHand swaps the
// outer two.
INSTANTIATE_TEST_SUITE_P(
    Hands, ButtonTest,
    testing::Values(ButtonCase{false, SDL_BUTTON_LEFT, 0}, ButtonCase{false, SDL_BUTTON_MIDDLE, 1},
                    ButtonCase{false, SDL_BUTTON_RIGHT, 2}, ButtonCase{true, SDL_BUTTON_LEFT, 2},
                    ButtonCase{true, SDL_BUTTON_MIDDLE, 1}, ButtonCase{true, SDL_BUTTON_RIGHT, 0}));

TEST_F(InputTest, ButtonUpAndExtraButtonsAreIgnored) {
  Context in = started(settings());
  pushButton(SDL_BUTTON_LEFT, false);
  // X1 and X2 map to none of the three indexes.
  pushButton(SDL_BUTTON_X1);
  pushButton(SDL_BUTTON_X2);
  in.Sync();
  for (unsigned b = 0; b < 3; ++b) EXPECT_FALSE(in.PollBtn(b)) << b;
}

TEST_F(InputTest, LastWheelEventOfThePassWins) {
  Context in = started(settings());
  pushWheel(0, 2);
  // Only y is kept, and the second event replaces the first instead of adding to it.
  pushWheel(5, -1);
  in.Sync();
  EXPECT_EQ(in.PollWheel(), -1);
  EXPECT_EQ(in.PollWheel(), 0);
}

TEST_F(InputTest, CloseRequestAndOtherEventsChangeNothing) {
  Context in = started(settings());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  push(close);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // Text events are not used for the typed character; it comes from key events only.
  text.text.text[0] = 'q';
  push(text);
  in.Sync();
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0)
      << "the pump takes every event";
  EXPECT_EQ(in.PollSym128(), "");
  for (unsigned b = 0; b < 3; ++b) EXPECT_FALSE(in.PollBtn(b));
  EXPECT_EQ(in.MousePos(), (std::pair<std::int64_t, std::int64_t>{0, 0}));
  EXPECT_EQ(in.Orient(), (std::pair<double, double>{0, 0}));
}

struct SymCase {
  SDL_Keycode sym;
  SDL_Keymod mod;
  std::string want;
};
std::ostream& operator<<(std::ostream& os, const SymCase& c) {
  return os << "key" << c.sym << "_mod" << c.mod;
}

class Sym128Test : public InputTest, public testing::WithParamInterface<SymCase> {};

TEST_P(Sym128Test, TypedCharacterWithShiftApplied) {
  const SymCase& c = GetParam();
  Context in = started(settings());
  // The scancode is A in every case; the character is built from sym.
  pushKey(SDL_SCANCODE_A, c.sym);
  in.Sync();
  // Shift is set after Sync and before the poll, so case comes from the modifier state when
  // PollSym128 is called, not when the key came in.
  SDL_SetModState(c.mod);
  EXPECT_EQ(in.PollSym128(), c.want);
  EXPECT_EQ(in.PollSym128(), "") << "a second poll in the same pass";
}

// Shift maps digits and punctuation through a fixed table, and caps lock does not raise letters.
// Delete gives 0x7f with or without shift; other keys that print nothing, shift itself included,
// give an empty string.
INSTANTIATE_TEST_SUITE_P(
    Keys, Sym128Test,
    testing::Values(SymCase{'a', KMOD_NONE, "a"}, SymCase{'a', KMOD_LSHIFT, "A"},
                    SymCase{'z', KMOD_RSHIFT, "Z"}, SymCase{'a', KMOD_CAPS, "a"},
                    SymCase{'1', KMOD_LSHIFT, "!"}, SymCase{'2', KMOD_LSHIFT, "\""},
                    SymCase{'5', KMOD_LSHIFT, "%"}, SymCase{'6', KMOD_LSHIFT, "^"},
                    SymCase{'7', KMOD_LSHIFT, "&"}, SymCase{'8', KMOD_LSHIFT, "*"},
                    SymCase{'9', KMOD_LSHIFT, "("}, SymCase{'0', KMOD_LSHIFT, ")"},
                    SymCase{'2', KMOD_NONE, "2"}, SymCase{'[', KMOD_LSHIFT, "{"},
                    SymCase{'\\', KMOD_LSHIFT, "|"}, SymCase{']', KMOD_LSHIFT, "}"},
                    SymCase{';', KMOD_LSHIFT, ":"}, SymCase{'\'', KMOD_LSHIFT, "\""},
                    SymCase{'/', KMOD_LSHIFT, "?"}, SymCase{',', KMOD_LSHIFT, "<"},
                    SymCase{'.', KMOD_LSHIFT, ">"}, SymCase{'=', KMOD_LSHIFT, "+"},
                    SymCase{'-', KMOD_LSHIFT, "_"}, SymCase{'`', KMOD_LSHIFT, "~"},
                    SymCase{' ', KMOD_LSHIFT, " "}, SymCase{SDLK_DELETE, KMOD_NONE, "\x7f"},
                    SymCase{SDLK_DELETE, KMOD_LSHIFT, "\x7f"}, SymCase{SDLK_RETURN, KMOD_NONE, ""},
                    SymCase{SDLK_ESCAPE, KMOD_NONE, ""}, SymCase{SDLK_BACKSPACE, KMOD_NONE, ""},
                    SymCase{SDLK_TAB, KMOD_NONE, ""}, SymCase{SDLK_KP_ENTER, KMOD_NONE, ""},
                    SymCase{SDLK_LEFT, KMOD_NONE, ""}, SymCase{SDLK_F10, KMOD_NONE, ""},
                    SymCase{SDLK_LSHIFT, KMOD_LSHIFT, ""}));

TEST_F(InputTest, TypedCharacterIsTheLastKeyOfThePass) {
  Context in = started(settings());
  pushKey(SDL_SCANCODE_A, SDLK_a);
  pushKey(SDL_SCANCODE_B, SDLK_b);
  in.Sync();
  EXPECT_EQ(in.PollSym128(), "b");
  EXPECT_TRUE(in.PollKey(SDL_SCANCODE_A)) << "the character poll leaves the key queue alone";

  pushKey(SDL_SCANCODE_C, SDLK_c);
  pushKey(SDL_SCANCODE_RETURN, SDLK_RETURN);
  in.Sync();
  EXPECT_EQ(in.PollSym128(), "") << "a later non-printing key hides the earlier character";
}

TEST_F(InputTest, TestModReadsShiftAtTheMomentOfTheCall) {
  Context in = started(settings());
  // No Sync runs in this test: TestMod reads SDL's modifier state directly, so each change is seen
  // at the next call. Right shift sets it; left control does not.
  EXPECT_FALSE(in.TestMod(3));
  SDL_SetModState(KMOD_RSHIFT);
  EXPECT_TRUE(in.TestMod(3));
  SDL_SetModState(KMOD_LCTRL);
  EXPECT_FALSE(in.TestMod(3));
}

}  // namespace
}  // namespace talvinor::input

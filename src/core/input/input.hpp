#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/config/config.hpp"
#include "core/error.hpp"

namespace talvinor::input {

// Keyboard and mouse as per-pass queues, the game's own cursor, the view orientation and the
// cursor direction (the panorama point under the cursor).
//
// Screen positions are centred: x to the right, y downwards, (0, 0) at the screen centre.
// Angles are degrees: yaw in [-180, 180) and phi grow to the left, pitch and theta upwards.
// Every poll consumes what it reports; the next Sync drops whatever nobody polled.
class Context {
 public:
  // The event pump: empties every queue, then takes all of SDL's pending events.
  void Sync();

  // Scancodes must be below the number of SDL scancodes.
  [[nodiscard]] bool PollKey(std::int64_t k);
  // True if any listed key was pressed; clears every listed key, not only the first one found.
  [[nodiscard]] bool PollKeys(std::initializer_list<std::int64_t> keys);
  // b: 0 primary, 1 middle, 2 secondary (the left-hand setting swaps primary and secondary).
  [[nodiscard]] bool PollBtn(unsigned b);
  // Away from the user is positive.
  [[nodiscard]] std::int64_t PollWheel();
  // The character of the last key pressed in this pass (Shift applied), or "".
  [[nodiscard]] std::string PollSym128();
  // Any bit of mask set in SDL's modifier state at the moment of the call (3: either Shift).
  [[nodiscard]] bool TestMod(std::uint16_t mask) const;

  void SetMousePos(std::int64_t x, std::int64_t y);
  // Mouse motion stops turning the view and the cursor returns to the centre.
  void LockOrient();
  // Mouse motion turns the view again; the cursor stays where it is.
  void UnlockOrient();
  void SetOrient(double yaw, double pitch);

  [[nodiscard]] std::pair<std::int64_t, std::int64_t> MousePos() const;
  [[nodiscard]] std::pair<double, double> Orient() const;
  [[nodiscard]] std::pair<double, double> Dir() const;

  // Half-open rectangle in centred coordinates.
  [[nodiscard]] bool PosInRect(std::int64_t x, std::int64_t y, std::int64_t w,
                               std::int64_t h) const;
  // The cursor sits on one of its four limits, i.e. is pushed against a screen edge.
  [[nodiscard]] bool PosOnEdge() const;

 private:
  friend Result<Context> Init(const config::Config& settings);

  void clearQueues();
  void syncDir();
  void onMotion(std::int64_t xrel, std::int64_t yrel);
  void setView(double newYaw, double newPitch);

  std::int64_t numKeys = 0;
  const std::uint8_t* keyboardState = nullptr;
  std::vector<bool> keyboardQueue;
  std::int32_t keyboardSym128 = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::int64_t mouseMotionQueueX = 0;
  std::int64_t mouseMotionQueueY = 0;
  std::int64_t mousePosX = 0;
  std::int64_t mousePosY = 0;
  double panFOV = 0;
  double panScrStep = 0;
  double yaw = 0;
  double pitch = 0;
  double mousePanSensit = 0;
  bool orientlock = false;
  double phi = 0;
  double theta = 0;
  bool leftHand = false;
  std::array<bool, 3> mouseButtonQueue{};
  std::int64_t mouseWheelQueue = 0;
};

// Switches SDL to relative mouse mode and takes SDL's keyboard state; needs SDL initialised.
[[nodiscard]] Result<Context> Init(const config::Config& settings);

}  // namespace talvinor::input

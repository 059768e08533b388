#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/input/input.hpp"

namespace talvinor::input {

namespace {

// Any angle to [-180, 180); exactly 180 becomes -180.
double normaliseYaw(double yaw) {
  double r = std::fmod(yaw, 360.0);
  if (r < 0) r += 360;
  if (r >= 180) r -= 360;
  return r;
}

double clampPitch(double pitch) { return std::min(std::max(pitch, -90.0), 90.0); }

// The cursor's range along one axis of `size` pixels: -(size>>1) .. (size>>1)-1.
std::int64_t clampAxis(std::int64_t v, std::int64_t size) {
  return std::clamp(v, -(size >> 1), (size >> 1) - 1);
}

}  // namespace

void Context::onMotion(std::int64_t xrel, std::int64_t yrel) {
  mouseMotionQueueX = xrel;
  mouseMotionQueueY = yrel;
  mousePosX = clampAxis(mousePosX + xrel, width);
  mousePosY = clampAxis(mousePosY + yrel, height);
  if (!orientlock) {
    // Mouse to the right turns the view right (yaw falls); mouse away from the user looks up.
    setView(yaw - static_cast<double>(xrel) * mousePanSensit,
            pitch - static_cast<double>(yrel) * mousePanSensit);
  }
  syncDir();
}

// The view stays finite whatever it is asked: a yaw beyond the doubles (a turn by one of the
// largest sensitivities) has no direction left, nor has an undefined pitch, so the view keeps its
// own. An infinite pitch still looks straight up or down.
void Context::setView(double newYaw, double newPitch) {
  if (std::isfinite(newYaw)) yaw = normaliseYaw(newYaw);
  if (!std::isnan(newPitch)) pitch = clampPitch(newPitch);
}

// The same ray the panorama renderer casts through the pixel under the cursor, so the direction
// names the panorama point drawn there.
void Context::syncDir() {
  const double p = pitch * std::numbers::pi / 180;
  const double y = yaw * std::numbers::pi / 180;
  const double a = -static_cast<double>(mousePosX) * panScrStep;
  const double b = -static_cast<double>(mousePosY) * panScrStep;
  const double n = std::sqrt((1 + a * a) + b * b);
  const double x0 = a / n;
  const double y0 = b / n;
  const double z0 = 1 / n;
  const double z1 = std::cos(p) * z0 - std::sin(p) * y0;
  const double y1 = std::sin(p) * z0 + std::cos(p) * y0;
  phi = std::atan2(std::sin(y) * z1 + std::cos(y) * x0, std::cos(y) * z1 - std::sin(y) * x0) * 180 /
        std::numbers::pi;
  theta = std::asin(y1) * 180 / std::numbers::pi;
}

void Context::SetMousePos(std::int64_t x, std::int64_t y) {
  mousePosX = clampAxis(x, width);
  mousePosY = clampAxis(y, height);
  syncDir();
}

void Context::LockOrient() {
  orientlock = true;
  SetMousePos(0, 0);
}

void Context::UnlockOrient() { orientlock = false; }

void Context::SetOrient(double newYaw, double newPitch) {
  setView(newYaw, newPitch);
  syncDir();
}

std::pair<std::int64_t, std::int64_t> Context::MousePos() const { return {mousePosX, mousePosY}; }

std::pair<double, double> Context::Orient() const { return {yaw, pitch}; }

std::pair<double, double> Context::Dir() const { return {phi, theta}; }

bool Context::PosInRect(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) const {
  return x <= mousePosX && y <= mousePosY && mousePosX < x + w && mousePosY < y + h;
}

bool Context::PosOnEdge() const {
  return mousePosX == -(width >> 1) || mousePosY == -(height >> 1) ||
         mousePosX == (width >> 1) - 1 || mousePosY == (height >> 1) - 1;
}

}  // namespace talvinor::input

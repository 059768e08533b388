#include "core/input/input.hpp"

#include <SDL.h>

#include <cmath>

namespace talvinor::input {

namespace {
constexpr double kRadiansPerDegree = 0.017453292519943295;
}  // namespace

Result<Context> Init(const config::Config& settings) {
  // Without relative mode the pointer would stop at the window's edge; where the platform
  // cannot give it, the game still runs, only with a bounded mouse.
  (void)SDL_SetRelativeMouseMode(SDL_TRUE);

  int numKeys = 0;
  const std::uint8_t* keyboardState = SDL_GetKeyboardState(&numKeys);
  if (keyboardState == nullptr) {
    return Fail("Keyboard state inaccessible!");
  }

  Context in;
  in.keyboardState = keyboardState;
  in.numKeys = numKeys;
  in.keyboardQueue.assign(static_cast<std::size_t>(numKeys), false);
  in.width = settings.XRes;
  in.height = settings.YRes;
  in.panFOV = settings.PanFOV;
  in.panScrStep = 2 * std::tan(0.5 * (settings.PanFOV * kRadiansPerDegree)) /
                  static_cast<double>(settings.XRes);
  in.mousePanSensit = 0.5 * settings.MousePanSensit;
  in.orientlock = false;
  in.leftHand = settings.LeftHand;
  return in;
}

void Context::clearQueues() {
  keyboardQueue.assign(keyboardQueue.size(), false);
  keyboardSym128 = 0;
  mouseMotionQueueX = 0;
  mouseMotionQueueY = 0;
  mouseButtonQueue.fill(false);
  mouseWheelQueue = 0;
}

void Context::Sync() {
  clearQueues();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button >= 1 && event.button.button <= 3) {
          mouseButtonQueue[event.button.button - 1] = true;
        }
        break;
      case SDL_MOUSEMOTION:
        onMotion(event.motion.xrel, event.motion.yrel);
        break;
      case SDL_KEYDOWN:
        // Repeats of a held key count as presses: holding an arrow key keeps scrolling.
        if (const std::int64_t k = event.key.keysym.scancode; k >= 0 && k < numKeys) {
          keyboardQueue[k] = true;
          keyboardSym128 = event.key.keysym.sym;
        }
        break;
      case SDL_MOUSEWHEEL:
        mouseWheelQueue = event.wheel.y;
        break;
      default:
        // Key-up, the window's close request and everything else: the game ends only by its
        // own means.
        break;
    }
  }
}

bool Context::PollKey(std::int64_t k) {
  const bool pressed = keyboardQueue[k];
  keyboardQueue[k] = false;
  return pressed;
}

bool Context::PollKeys(std::initializer_list<std::int64_t> keys) {
  bool any = false;
  for (const std::int64_t k : keys) {
    any = PollKey(k) || any;
  }
  return any;
}

bool Context::PollBtn(unsigned b) {
  // Queue entries are by SDL button: 0 left, 1 middle, 2 right.
  const unsigned entry = leftHand ? 2 - b : b;
  const bool pressed = mouseButtonQueue[entry];
  mouseButtonQueue[entry] = false;
  return pressed;
}

std::int64_t Context::PollWheel() {
  const std::int64_t amount = mouseWheelQueue;
  mouseWheelQueue = 0;
  return amount;
}

}  // namespace talvinor::input

/*
 * Drives the game headless under gtest. Script builds a queue of Steps, each with a clock advance,
 * SDL events and optional checks. Driver plays the steps by installing tick as the game's time
 * source. Each clock read during a run first finishes the current step, running its check or
 * repeating a wait. It then starts the next step by advancing the shared clock and pushing that
 * step's events, so the game's own loop consumes them. running wraps both RunLocation and RunLoop:
 * it points activeDriver at the driver and reports any steps left unplayed.
 */
#include "support/driver.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "core/config/config.hpp"
#include "core/core.hpp"
#include "core/time/time.hpp"
#include "play/font.hpp"
#include "support/engine_probe.hpp"

namespace talvinor::test {

namespace {

// The test clock, in SDL's tick units; it only moves when a script says so.
std::uint64_t clockTicks = 1000;
// Set only while a run is in progress, so clock reads outside a run, such as the engine start in
// the constructor, return the clock without touching any script.
Driver* activeDriver = nullptr;

SDL_Event keyDown(SDL_Scancode key, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = key;
  e.key.keysym.sym = sym;
  return e;
}

}  // namespace

Step& Script::last() {
  // Input calls made before any Pass() open a first step instead of failing, so Script().Key(k) is
  // already a one-pass script.
  if (steps.empty()) steps.emplace_back();
  return steps.back();
}

Script& Script::Pass() {
  steps.emplace_back();
  return *this;
}

Script& Script::PassUntil(std::function<bool()> until, int limit) {
  Step step;
  step.until = std::move(until);
  step.limit = limit;
  steps.push_back(std::move(step));
  return *this;
}

Script& Script::MayEndEarly() {
  mayEndEarly_ = true;
  return *this;
}

Script& Script::Advance(std::int64_t ms) {
  // Calls add up: Advance(10).Advance(20) moves the clock 30 ms in that pass.
  last().advance += ms;
  return *this;
}

Script& Script::Key(SDL_Scancode key) {
  last().events.push_back(keyDown(key, SDL_GetKeyFromScancode(key)));
  return *this;
}

Script& Script::Click(int button) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.state = SDL_PRESSED;
  // SDL numbers buttons from SDL_BUTTON_LEFT (1), so index 0 becomes left, 1 middle and 2 right.
  e.button.button = static_cast<std::uint8_t>(SDL_BUTTON_LEFT + button);
  last().events.push_back(e);
  return *this;
}

Script& Script::Wheel(int steps) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = steps;
  last().events.push_back(e);
  return *this;
}

Script& Script::Move(int dx, int dy) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  last().events.push_back(e);
  return *this;
}

Script& Script::Type(char c) {
  const bool upper = c >= 'A' && c <= 'Z';
  // Type('Q') sends keycode 'q' with its scancode and LSHIFT; any other character is used as the
  // keycode unchanged.
  const SDL_Keycode sym = upper ? c - 'A' + 'a' : c;
  SDL_Event e = keyDown(SDL_GetScancodeFromKey(sym), sym);
  if (upper) e.key.keysym.mod = KMOD_LSHIFT;
  last().events.push_back(e);
  return *this;
}

Script& Script::After(std::function<void()> check) {
  Step& step = last();
  if (step.after) {
    // A second After on the same step runs after the first, in the order they were added.
    step.after = [first = std::move(step.after), second = std::move(check)] {
      first();
      second();
    };
  } else {
    step.after = std::move(check);
  }
  return *this;
}

Driver::Driver(const std::filesystem::path& folder, Fonts fonts)
    : previousDir_(std::filesystem::current_path()) {
  // The folder is made current before config::Load reads the settings. The tick source is
  // installed before core::Init, so the engine's start already reads the test clock, which begins
  // at 1000.
  std::filesystem::current_path(folder);
  time::SetTickSource(&Driver::tick);
  auto settings = config::Load();
  if (!settings) throw std::runtime_error(settings.error().Message());
  auto ctx = core::Init(*settings);
  if (!ctx) throw std::runtime_error(ctx.error().Message());
  ctx_ = std::make_unique<core::Context>(std::move(*ctx));
  if (fonts == Fonts::Load) {
    if (Error err = font::LoadFonts(*ctx_)) throw std::runtime_error(err.Message());
  }
}

Driver::~Driver() {
  // A check that threw left the run without its own reset.
  if (activeDriver == this) activeDriver = nullptr;
  ctx_->Drop();
  time::SetTickSource(nullptr);
  std::error_code ignored;
  // Uses the error_code overload so the destructor never throws when the old directory cannot be
  // restored.
  std::filesystem::current_path(previousDir_, ignored);
}

std::uint64_t Driver::tick() {
  // Runs the script's side effects before reading clockTicks, so the value returned already
  // includes the advance of the pass that is starting.
  if (activeDriver != nullptr) activeDriver->onClockRead();
  return clockTicks;
}

std::int64_t Driver::Now() const { return ctx_->GetTime(); }

void Driver::onClockRead() {
  if (!running_) return;
  // A wait that has not finished keeps current_ set, so the block below is skipped and the step is
  // begun again without pushing its events a second time.
  if (current_) finishPass();
  if (!current_) {
    if (script_.empty()) {
      // Out of script: end the game the way the player would, and make sure it ends.
      ranOut_ = true;
      SDL_Event f10 = keyDown(SDL_SCANCODE_F10, SDLK_F10);
      SDL_PushEvent(&f10);
      st_.Control.Exit = true;
      st_.Playstate.Terminate = true;
      return;
    }
    current_ = std::make_unique<Step>(std::move(script_.front()));
    script_.pop_front();
    // The limit counts only this step's own passes.
    repeats_ = 0;
    // The typed character takes Shift from SDL's modifier state, which pushed events leave
    // alone.
    SDL_Keymod mod = KMOD_NONE;
    for (SDL_Event e : current_->events) {
      if (e.type == SDL_KEYDOWN) mod = static_cast<SDL_Keymod>(mod | e.key.keysym.mod);
      SDL_PushEvent(&e);
    }
    // Also clears Shift in passes without it, so a Shift from an earlier pass does not carry over
    // into later typing.
    SDL_SetModState(mod);
  }
  beginPass(*current_);
}

void Driver::beginPass(const Step& step) {
  clockTicks += static_cast<std::uint64_t>(step.advance);
  // Every clock read in a run counts, repeats included: in the driver test, 1 start + 6 passes + 4
  // waiting passes gives 11.
  ++passes_;
  ++repeats_;
}

void Driver::finishPass() {
  if (current_->after) current_->after();
  if (current_->until && !current_->until()) {
    // With PassUntil(cond, 10), the step is finished by the first pass after which cond holds. If
    // cond still fails after the tenth pass, a failure is recorded and the step is dropped.
    if (repeats_ < current_->limit) return;  // the same step again, without its input
    ADD_FAILURE() << "a scripted wait did not end within " << current_->limit << " passes";
  }
  current_.reset();
}

void Driver::finishRun() {
  // RunLocation calls this before postPlay and running calls it again afterwards; the second call
  // finds nothing current and does nothing.
  if (!current_) return;
  finishPass();
  // A wait whose condition never held is as unplayed as the steps after it.
  if (current_) {
    // The waiting step counts as unplayed: a wait left waiting with two passes after it is
    // reported as 3.
    script_.push_front(std::move(*current_));
    current_.reset();
  }
}

template <class Run>
Error Driver::running(Script script, Run run) {
  // Only the steps are moved out; script.mayEndEarly_ is still read from the parameter after the
  // run.
  script_ = std::move(script.steps);
  current_.reset();
  ranOut_ = false;
  running_ = true;
  activeDriver = this;
  Error err = run();
  // Runs before activeDriver is cleared, so a check in the last pass still happens inside the run.
  finishRun();
  activeDriver = nullptr;
  running_ = false;
  if (!script_.empty() && !script.mayEndEarly_) {
    ADD_FAILURE() << "the run ended with " << script_.size()
                  << " passes of its script unplayed (Script::MayEndEarly allows it)";
  }
  return err;
}

Error Driver::RunLocation(const play::LocationFn& location, Script script) {
  return running(std::move(script), [&]() -> Error {
    if (Error err = play::prePlay(*ctx_, st_)) return err;
    if (Error err = location(*ctx_, st_)) return err;
    // The last pass's check sees the location as it returned, before the names move along.
    finishRun();
    return play::postPlay(*ctx_, st_);
  });
}

Error Driver::RunLoop(Script script, const play::LocationTable& table) {
  // Nothing calls finishRun early here, so the last check of each location waits for the next
  // clock read.
  return running(std::move(script), [&] { return play::Run(*ctx_, st_, table); });
}

std::uint32_t Driver::Pixel(std::int64_t x, std::int64_t y) const {
  const video::Context& v = *ctx_->Video;
  // Coordinates are centred, with 4 bytes per pixel in row-major order: for a 640 by 480 buffer,
  // (0, 0) is row 240, column 320, at byte (240 * 640 + 320) * 4.
  const std::size_t at = static_cast<std::size_t>(
      ((y + EngineProbe::height(v) / 2) * EngineProbe::width(v) + x + EngineProbe::width(v) / 2) *
      4);
  return RgbOf(EngineProbe::pixels(v).data() + at);
}

bool ColoursNear(std::uint32_t a, std::uint32_t b, int tolerance) {
  // Compares only the low three bytes, blue, green and red; the top byte is ignored. For example,
  // 0x102030 and 0x112030 are near at the default tolerance of 2.
  for (int shift = 0; shift <= 16; shift += 8) {
    const int ca = static_cast<int>((a >> shift) & 0xff);
    const int cb = static_cast<int>((b >> shift) & 0xff);
    if (ca - cb > tolerance || cb - ca > tolerance) return false;
  }
  return true;
}

std::filesystem::path Driver::Snapshot(const std::string& name) const {
  const std::filesystem::path dir = TALVINOR_SNAPSHOT_DIR;
  // create_directories succeeds even when the folder already exists.
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / (name + ".png");
  video::Context& v = *ctx_->Video;
  // The surface wraps the pixel buffer without copying it. Its pitch is width * 4, and ARGB8888 on
  // a little-endian machine is the blue, green, red, alpha byte order that RgbOf reads.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
      EngineProbe::pixels(v).data(), static_cast<int>(EngineProbe::width(v)),
      static_cast<int>(EngineProbe::height(v)), 32, static_cast<int>(EngineProbe::width(v) * 4),
      SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) throw std::runtime_error(SDL_GetError());
  // The buffer's alpha is not meant to be seen: save the picture opaque.
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  SDL_Surface* opaque = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
  // The converted surface is a separate copy, so the wrapper can be freed at once.
  SDL_FreeSurface(s);
  if (opaque == nullptr) throw std::runtime_error(SDL_GetError());
  const int saved = IMG_SavePNG(opaque, file.c_str());
  // The surface is freed before the result is checked, so a failed save frees it too.
  SDL_FreeSurface(opaque);
  if (saved != 0) throw std::runtime_error(IMG_GetError());
  return file;
}

}  // namespace talvinor::test

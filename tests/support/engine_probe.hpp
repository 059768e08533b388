/*
 * Lets tests reach private members of the renderer, animated images and sounds. Every accessor is
 * a static template that returns a reference to the same-named member of its argument; auto& keeps
 * const when the owner is const. The Probed concept limits arguments to those three types. The few
 * non-template helpers call engine member functions such as show, precalcRays, sync and put
 * directly, so a test can run that code without the frame loop.
 */
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "core/audio/audio.hpp"
#include "core/video/animage.hpp"
#include "core/video/raytables.hpp"
#include "core/video/video.hpp"
#include "core/video/workers.hpp"

namespace talvinor::test {

// What the probe opens: the renderer, an animated image, a sound.
template <class T>
concept Probed = std::same_as<std::remove_const_t<T>, video::Context> ||
    std::same_as<std::remove_const_t<T>, video::Animage> ||
    std::same_as<std::remove_const_t<T>, audio::Sound>;

// The tests' one way into the engine's private state: the renderer's buffers, tables and
// switches, an animated image's frames and timing, a sound's chunk and channel. Every accessor
// hands out the member itself (const for a const owner), so a test may read it or set it up.
struct EngineProbe {
  // The renderer.
  template <Probed T>
  static auto& drawlock(T& o) {
    // The concept admits all three types for every accessor, so a mismatch, such as drawlock on a
    // Sound, fails only when that call is instantiated for lack of the member.
    return o.drawlock;
  }
  template <Probed T>
  static auto& numcpu(T& o) {
    return o.numcpu;
  }
  template <Probed T>
  static auto& width(T& o) {
    return o.width;
  }
  template <Probed T>
  static auto& height(T& o) {
    return o.height;
  }
  template <Probed T>
  static auto& window(T& o) {
    return o.window;
  }
  template <Probed T>
  static auto& renderer(T& o) {
    return o.renderer;
  }
  template <Probed T>
  static auto& screen(T& o) {
    return o.screen;
  }
  template <Probed T>
  static auto& pixels(T& o) {
    return o.pixels;
  }
  template <Probed T>
  static auto& screenshot(T& o) {
    return o.screenshot;
  }
  template <Probed T>
  static auto& screenshotBlur(T& o) {
    return o.screenshotBlur;
  }
  template <Probed T>
  static auto& framerate(T& o) {
    return o.framerate;
  }
  template <Probed T>
  static auto& lastsynctick(T& o) {
    return o.lastsynctick;
  }
  template <Probed T>
  static auto& animages(T& o) {
    return o.animages;
  }
  template <Probed T>
  static auto& fonts(T& o) {
    return o.fonts;
  }
  template <Probed T>
  static auto& panorama(T& o) {
    return o.panorama;
  }
  template <Probed T>
  static auto& panFOV(T& o) {
    return o.panFOV;
  }
  template <Probed T>
  static auto& rays(T& o) {
    return o.rays;
  }
  template <Probed T>
  static auto& raysrowstep(T& o) {
    return o.raysrowstep;
  }
  template <Probed T>
  static auto& raysrowsign(T& o) {
    return o.raysrowsign;
  }
  template <Probed T>
  static auto& crossfade(T& o) {
    return o.crossfade;
  }
  template <Probed T>
  static auto& crossfadeLevel(T& o) {
    return o.crossfadeLevel;
  }
  template <Probed T>
  static auto& fade(T& o) {
    return o.fade;
  }
  template <Probed T>
  static auto& fadeLevel(T& o) {
    return o.fadeLevel;
  }
  template <Probed T>
  static auto& numshows(T& o) {
    return o.numshows;
  }
  template <Probed T>
  static auto& workers(T& o) {
    return o.workers;
  }
  // The engine's Error is passed back unchanged, and nodiscard makes the test look at it.
  [[nodiscard]] static Error show(video::Context& v) { return v.show(); }
  [[nodiscard]] static Error precalcRays(video::Context& v) { return v.precalcRays(); }
  static void closeFonts(video::Context& v) { v.closeFonts(); }

  // An animated image.
  template <Probed T>
  static auto& frames(T& o) {
    // curr indexes this vector; FramesMixed blends frames[curr] with frames[(curr + 1) % size].
    return o.frames;
  }
  template <Probed T>
  static auto& curr(T& o) {
    return o.curr;
  }
  template <Probed T>
  static auto& fract(T& o) {
    // FramesMixed scales this by 256 to get its blend weight, so 0.5 gives 128.
    return o.fract;
  }
  template <Probed T>
  static auto& rate(T& o) {
    return o.rate;
  }
  template <Probed T>
  static auto& start(T& o) {
    return o.start;
  }
  template <Probed T>
  static auto& repeats(T& o) {
    return o.repeats;
  }
  // The tick is passed in explicitly, so a test can move an animation to any time without the game
  // clock.
  static void sync(video::Animage& a, std::int64_t tick) { a.sync(tick); }
  static void put(const video::Animage& a, std::span<std::uint8_t> dst, std::int64_t dw,
                  std::int64_t dh, std::int64_t x, std::int64_t y, bool mix, bool centred) {
    a.put(dst, dw, dh, x, y, mix, centred);
  }

  // A sound.
  template <Probed T>
  static auto& chunk(T& o) {
    // audio_probe compares this with Mix_GetChunk on the sound's channel to tell whether that
    // channel still holds this sound.
    return o.chunk;
  }
  template <Probed T>
  static auto& channel(T& o) {
    // audio_probe treats a value of 0 or below as never played and otherwise passes it to
    // Mix_Playing.
    return o.channel;
  }
};

}  // namespace talvinor::test

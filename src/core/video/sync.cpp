#include <algorithm>
#include <cstring>
#include <vector>

#include "core/video/video.hpp"

namespace talvinor::video {

namespace {

// Milliseconds between two presented frames. A frame rate of 0 or less (also a settings file
// without one) means no limit, like a rate above 1000.
std::int64_t frameInterval(std::int64_t framerate) { return framerate > 0 ? 1000 / framerate : 0; }

}  // namespace

void Context::Sync(std::int64_t tick) {
  if (tick < lastsynctick + frameInterval(framerate)) return;
  for (const AnimageRef& a : animages) a->sync(tick);
  if (fade) doFade();
  if (crossfade) doCrossfade();
  // A lost frame is not an error: the next Sync tries again.
  (void)show();
  UnlockDraw();
  fps = 1000.0 * static_cast<double>(numshows) / static_cast<double>(tick + 1);
  lastsynctick = tick;
}

void Context::Clear() {
  if (!drawlock) clear();
}

void Context::ForceClear() { clear(); }

void Context::clear() { std::fill(pixels.begin(), pixels.end(), std::uint8_t{0}); }

void Context::SetFade(bool on, std::int64_t level) {
  fade = on;
  fadeLevel = level;
}

void Context::SetCrossfade(bool on, std::int64_t level) {
  crossfade = on;
  crossfadeLevel = level;
}

void Context::doFade() {
  const auto level = static_cast<std::uint32_t>(fadeLevel);
  std::uint8_t* p = pixels.data();
  const std::uint8_t* end = p + pixels.size();
  for (; p != end; p += 4) {
    for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>((p[k] * level) >> 8);
  }
}

void Context::doCrossfade() {
  const auto level = static_cast<std::uint32_t>(crossfadeLevel);
  const std::uint32_t rest = 256 - level;
  std::uint8_t* p = pixels.data();
  const std::uint8_t* s = screenshot.data();
  const std::uint8_t* end = p + pixels.size();
  for (; p != end; p += 4, s += 4) {
    for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>((p[k] * level + s[k] * rest) >> 8);
  }
}

void Context::Shotscreen() {
  screenshot = pixels;
  if (width < 5 || height < 5) return;
  // The 5 x 5 box sum in two passes: sums of five neighbours along each row, then five of those
  // down each column. Dividing by 128 instead of 25 also darkens the copy. Only the row sums of
  // the five rows under the box are needed at a time: row y's sums live in slot y % 5 of a ring,
  // which holds just the rows y - 2 to y + 2 when row y of the copy is made.
  const std::int64_t rowBytes = width * 4;
  std::vector<std::uint16_t> ring(static_cast<size_t>(5 * rowBytes));
  auto sumRow = [&](std::int64_t y) {
    const std::uint8_t* src = screenshot.data() + y * rowBytes;
    std::uint16_t* sum = ring.data() + (y % 5) * rowBytes;
    for (std::int64_t x = 2; x < width - 2; ++x) {
      for (int k = 0; k < 3; ++k) {
        const std::uint8_t* p = src + (x - 2) * 4 + k;
        sum[x * 4 + k] = static_cast<std::uint16_t>(p[0] + p[4] + p[8] + p[12] + p[16]);
      }
    }
  };
  for (std::int64_t y = 0; y < 4; ++y) sumRow(y);
  for (std::int64_t y = 2; y < height - 2; ++y) {
    sumRow(y + 2);
    std::uint8_t* out = screenshotBlur.data() + y * rowBytes;
    for (std::int64_t x = 2; x < width - 2; ++x) {
      for (int k = 0; k < 3; ++k) {
        const std::uint16_t* s = ring.data() + x * 4 + k;
        const std::uint32_t total =
            s[0] + s[rowBytes] + s[2 * rowBytes] + s[3 * rowBytes] + s[4 * rowBytes];
        out[x * 4 + k] = static_cast<std::uint8_t>(total >> 7);
      }
    }
  }
}

void Context::DrawBlurScreenshot() {
  if (drawlock) return;
  std::memcpy(pixels.data(), screenshotBlur.data(), pixels.size());
}

void Context::Clean() { cleanAnimages(); }

}  // namespace talvinor::video

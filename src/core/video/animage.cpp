#include "core/video/animage.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/low/bigblocks.hpp"
#include "core/low/low.hpp"
#include "core/video/blend.hpp"
#include "core/video/pan.hpp"
#include "core/video/video.hpp"
#include "core/video/video_local.hpp"

namespace talvinor::video {

namespace {

// Frees a surface on every path out of a loader.
struct SurfaceOwner {
  SDL_Surface* s;
  ~SurfaceOwner() { SDL_FreeSurface(s); }
};

// The file of frame i in a frame folder: "0001.png" and so on; a name without an extension
// numbers its frames without one ("0001").
std::string frameFileName(std::int64_t i, const std::string& suffix) {
  char number[24];
  std::snprintf(number, sizeof number, "%04lld", static_cast<long long>(i));
  return number + suffix;
}

// Whether SDL_ConvertPixels turns the picture into exactly what SDL_ConvertSurfaceFormat makes
// of it: pixels of direct colours, without a palette, a colour key or run-length encoding.
bool convertsByRows(SDL_Surface* s) {
  const Uint32 format = s->format->format;
  return !SDL_ISPIXELFORMAT_INDEXED(format) && !SDL_ISPIXELFORMAT_FOURCC(format) &&
         !SDL_HasColorKey(s) && !SDL_MUSTLOCK(s);
}

// A panorama is 24 to 32 MB in each form. It is converted into its frame a band of rows at a
// time, and what is converted of the picture goes back to the system block by block, so the two
// forms are never held whole at once.
Error convertByRows(SDL_Surface* s, Frame& f) {
  constexpr int kBandRows = 32;
  auto* src = static_cast<std::uint8_t*>(s->pixels);
  std::uint8_t* released = src;
  const std::int64_t rowBytes = f.width * 4;
  for (int row = 0; row < s->h; row += kBandRows) {
    const int rows = std::min(kBandRows, s->h - row);
    std::uint8_t* band = src + static_cast<std::ptrdiff_t>(row) * s->pitch;
    if (SDL_ConvertPixels(s->w, rows, s->format->format, band, s->pitch, SDL_PIXELFORMAT_ARGB8888,
                          f.pixels.data() + row * rowBytes, static_cast<int>(rowBytes)) != 0) {
      return Error(SDL_GetError());
    }
    released = low::ReleaseBlocks(released, band + static_cast<std::ptrdiff_t>(rows) * s->pitch);
  }
  return {};
}

// How many frames a folder holds: 0001 upwards, to the first number missing.
std::int64_t countFrames(const std::string& dir, const std::string& suffix) {
  std::int64_t n = 0;
  std::error_code ec;
  while (std::filesystem::exists(dir + "/" + frameFileName(n + 1, suffix), ec)) ++n;
  return n;
}

// The frames of a folder side by side in one block, made at the first frame's size for as many
// frames as the folder holds. The door's 32 frames of 1 MB are then one mapping on huge pages,
// faulted in a few large steps and given back to the system whole when let go; as frames of
// their own they came from the C library's heap, which kept them after the place, under the
// next place's panorama. A frame of another size gets bytes of its own.
class FolderBlock {
 public:
  explicit FolderBlock(std::int64_t frames) : frames_(frames) {}

  Frame Place(std::int64_t w, std::int64_t h) {
    const auto frameBytes = static_cast<size_t>(w * h * 4);
    if (!block_) {
      width_ = w;
      height_ = h;
      block_ = std::make_shared<low::ZeroedBytes>(static_cast<size_t>(frames_) * frameBytes);
    }
    if (w != width_ || h != height_ || placed_ == frames_) return Frame::OfSize(w, h);
    Frame f;
    f.width = w;
    f.height = h;
    f.pixels = std::span(*block_).subspan(static_cast<size_t>(placed_++) * frameBytes, frameBytes);
    f.bytes = block_;
    return f;
  }

 private:
  std::int64_t frames_;
  std::int64_t width_ = 0;
  std::int64_t height_ = 0;
  std::int64_t placed_ = 0;
  std::shared_ptr<low::ZeroedBytes> block_;
};

}  // namespace

Frame Frame::OfSize(std::int64_t w, std::int64_t h) {
  Frame f;
  f.width = w;
  f.height = h;
  f.bytes = std::make_shared<low::ZeroedBytes>(static_cast<size_t>(w * h * 4));
  f.pixels = *f.bytes;
  return f;
}

Result<Frame> loadFrame(const std::string& path, const FramePlacer& place) {
  if (Error err = low::CheckPlainFile(path, low::kMaxMediaBytes)) return std::unexpected(err);
  SurfaceOwner loaded{IMG_Load(path.c_str())};
  if (!loaded.s) return Fail(IMG_GetError());
  if (convertsByRows(loaded.s)) {
    Frame f = place(loaded.s->w, loaded.s->h);
    if (Error err = convertByRows(loaded.s, f)) return std::unexpected(err);
    return f;
  }
  SurfaceOwner converted{SDL_ConvertSurfaceFormat(loaded.s, SDL_PIXELFORMAT_ARGB8888, 0)};
  if (!converted.s) return Fail(SDL_GetError());
  // The decoded picture goes before the frame is made.
  SDL_FreeSurface(loaded.s);
  loaded.s = nullptr;
  if (converted.s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    return Fail("Cannot convert surface format!");
  }
  Frame f = place(converted.s->w, converted.s->h);
  surface32topixels(converted.s, f.pixels);
  return f;
}

void surface32topixels(SDL_Surface* surface, std::span<std::uint8_t> dst) {
  const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
  const size_t rowBytes = static_cast<size_t>(surface->w) * 4;
  const auto* src = static_cast<const std::uint8_t*>(surface->pixels);
  for (int r = 0; r < surface->h; ++r) {
    std::memcpy(dst.data() + r * rowBytes, src + static_cast<size_t>(r) * surface->pitch, rowBytes);
  }
  if (locked) SDL_UnlockSurface(surface);
}

void Animage::sync(std::int64_t tick) {
  const auto n = static_cast<std::int64_t>(frames.size());
  if (n <= 1 || rate <= 0) return;
  // Before its start an animation waits on its first frame.
  if (tick < start) {
    curr = 0;
    fract = 0;
    return;
  }
  const double cycles = 0.001 * (rate * static_cast<double>(tick - start));
  if (repeats != -1 && std::floor(cycles) > static_cast<double>(repeats)) {
    curr = n - 1;
    fract = 0;
    return;
  }
  const double pos = static_cast<double>(n - 1) * cycles;
  const double whole = std::floor(pos);
  curr = static_cast<std::int64_t>(whole) % n;
  fract = pos - whole;
}

void Animage::Run(double newRate, std::int64_t newStart, std::int64_t newRepeats) {
  rate = newRate;
  start = newStart;
  curr = 0;
  fract = 0;
  repeats = newRepeats;
}

std::int64_t Animage::W0() const { return W(0); }
std::int64_t Animage::H0() const { return H(0); }

std::int64_t Animage::W(std::int64_t i) const {
  return frames.empty() ? 0 : frames[static_cast<size_t>(i)].width;
}

std::int64_t Animage::H(std::int64_t i) const {
  return frames.empty() ? 0 : frames[static_cast<size_t>(i)].height;
}

void Animage::put(std::span<std::uint8_t> dst, std::int64_t dw, std::int64_t dh, std::int64_t x,
                  std::int64_t y, bool mix, bool centred) const {
  if (frames.empty()) return;
  const auto n = static_cast<std::int64_t>(frames.size());
  const Frame& f = frames[static_cast<size_t>(curr)];
  if (!mix) {
    putFrame(f, dst, dw, dh, x, y, centred);
    return;
  }
  const Frame& next = frames[static_cast<size_t>((curr + 1) % n)];
  putFrameMix(f, next, static_cast<std::int64_t>(256 * fract), dst, dw, dh, x, y, centred);
}

void putFrame(const Frame& f, std::span<std::uint8_t> dst, std::int64_t dw, std::int64_t dh,
              std::int64_t x, std::int64_t y, bool centred) {
  x = nearPos(x);
  y = nearPos(y);
  if (centred) {
    x -= f.width >> 1;
    y -= f.height >> 1;
  }
  const Clip c = clipRect(x, y, f.width, f.height, dw, dh);
  if (c.Empty()) return;
  for (std::int64_t row = 0; row < c.rows; ++row) {
    const std::uint8_t* s = f.pixels.data() + ((c.srcY + row) * f.width + c.srcX) * 4;
    std::uint8_t* d = dst.data() + ((c.dstY + row) * dw + c.dstX) * 4;
    for (std::int64_t col = 0; col < c.cols; ++col, s += 4, d += 4) {
      const std::uint32_t src = loadWord(s);
      storeWord(d, blendWord(loadWord(d), src, src >> 24));
    }
  }
}

void putFrameMix(const Frame& f1, const Frame& f2, std::int64_t m, std::span<std::uint8_t> dst,
                 std::int64_t dw, std::int64_t dh, std::int64_t x, std::int64_t y, bool centred) {
  // A next frame of another size cannot be read at the current frame's positions: no mix then.
  if (f2.width != f1.width || f2.height != f1.height) {
    putFrame(f1, dst, dw, dh, x, y, centred);
    return;
  }
  x = nearPos(x);
  y = nearPos(y);
  if (centred) {
    x -= f1.width >> 1;
    y -= f1.height >> 1;
  }
  const Clip c = clipRect(x, y, f1.width, f1.height, dw, dh);
  if (c.Empty()) return;
  const auto weight = static_cast<std::uint32_t>(m);
  for (std::int64_t row = 0; row < c.rows; ++row) {
    const std::int64_t offset = ((c.srcY + row) * f1.width + c.srcX) * 4;
    const std::uint8_t* s1 = f1.pixels.data() + offset;
    const std::uint8_t* s2 = f2.pixels.data() + offset;
    std::uint8_t* d = dst.data() + ((c.dstY + row) * dw + c.dstX) * 4;
    for (std::int64_t col = 0; col < c.cols; ++col, s1 += 4, s2 += 4, d += 4) {
      const std::uint32_t mixed = mixWord(loadWord(s1), loadWord(s2), weight);
      storeWord(d, blendWord(loadWord(d), mixed, mixed >> 24));
    }
  }
}

Result<AnimageRef> Context::LoadAnimage(const std::string& name) {
  // An image that nobody else holds can never be drawn again, so the list lets it go before a new
  // picture is decoded: a panorama's 32 MB frame is freed once its place has painted it, not kept
  // to the end of the place.
  std::erase_if(animages, [](const AnimageRef& registered) { return registered.use_count() == 1; });
  auto a = std::make_shared<Animage>();
  if (auto single = loadFrame("animages/" + name)) {
    a->frames.push_back(std::move(*single));
  } else {
    const size_t dot = name.rfind('.');
    const std::string base = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string suffix = dot == std::string::npos ? "" : name.substr(dot);
    const std::string dir = "animages/" + base;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return Fail("Dir not found!");
    const std::int64_t count = countFrames(dir, suffix);
    FolderBlock block(count);
    const auto place = [&block](std::int64_t w, std::int64_t h) { return block.Place(w, h); };
    for (std::int64_t i = 1; i <= count; ++i) {
      auto frame = loadFrame(dir + "/" + frameFileName(i, suffix), place);
      if (!frame) break;
      a->frames.push_back(std::move(*frame));
    }
  }
  animages.push_back(a);
  return a;
}

void Context::DrawAnimage(const AnimageRef& a, std::int64_t x, std::int64_t y, bool mix,
                          bool centred) {
  if (drawlock || !a) return;
  a->put(pixels, width, height, nearPos(x) + (width >> 1), nearPos(y) + (height >> 1), mix,
         centred);
}

void Context::PanAnimage(const AnimageRef& a, std::int64_t x, std::int64_t y, bool mix) {
  if (!a) return;
  a->put(panorama, kPanWidth, kPanHeight, x, y, mix, false);
}

void Context::cleanAnimages() { animages.clear(); }

}  // namespace talvinor::video

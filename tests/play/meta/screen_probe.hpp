#pragma once

#include <cstdint>
#include <vector>

#include "core/core.hpp"
#include "support/driver.hpp"
#include "support/engine_probe.hpp"

namespace talvinor::test {

// The brightest pixel (largest sum of its channels) of a band of rows [y0, y1) across
// [x0, x1), centred coordinates, as 0xRRGGBB; 0 when the band is black.
inline std::uint32_t Brightest(const Driver& d, std::int64_t x0, std::int64_t x1, std::int64_t y0,
                               std::int64_t y1) {
  std::uint32_t best = 0;
  int bestSum = 0;
  for (std::int64_t y = y0; y < y1; ++y) {
    for (std::int64_t x = x0; x < x1; ++x) {
      const std::uint32_t c = d.Pixel(x, y);
      const int sum = static_cast<int>((c >> 16) + ((c >> 8) & 0xff) + (c & 0xff));
      if (sum > bestSum) bestSum = sum, best = c;
    }
  }
  return best;
}

// The largest channel of a colour.
inline int MaxChannel(std::uint32_t c) {
  const int r = static_cast<int>(c >> 16), g = static_cast<int>((c >> 8) & 0xff),
            b = static_cast<int>(c & 0xff);
  return r > g ? (r > b ? r : b) : (g > b ? g : b);
}

// A meta screen as it should look, laid out layer by layer on the cleared screen from the
// positions, colours and alphas the screen is made of, then compared with the pixel buffer.
// Pictures are blended as the renderer blends them; of a text only the box and the fully covered
// pixels are compared, since the blended edges of the glyphs are the font's.
class ExpectedScreen {
 public:
  explicit ExpectedScreen(Driver& d)
      : d_(d),
        w_(d.Ctx().VideoW()),
        h_(d.Ctx().VideoH()),
        want_(static_cast<std::size_t>(w_ * h_ * 4), 0),
        kind_(static_cast<std::size_t>(w_ * h_), Kind::Plain) {}

  // A picture centred on centred (x, y), with frame mix, as the screens draw their pictures.
  void Picture(const video::Animage& a, std::int64_t x, std::int64_t y) {
    EngineProbe::put(a, want_, w_, h_, x + (w_ >> 1), y + (h_ >> 1), true, true);
  }

  // A text image in 0xRRGGBB with its top-left corner at centred (left, top), over its box of
  // black at `boxAlpha`.
  void Text(const video::StrImage& text, std::int64_t left, std::int64_t top, std::uint8_t boxAlpha,
            std::uint32_t rgb) {
    if (!text.image) return;
    const video::Frame& f = EngineProbe::frames(*text.image).front();
    for (std::int64_t y = 0; y < f.height; ++y) {
      for (std::int64_t x = 0; x < f.width; ++x) {
        const std::int64_t sx = left + (w_ >> 1) + x, sy = top + (h_ >> 1) + y;
        if (sx < 0 || sx >= w_ || sy < 0 || sy >= h_) continue;
        const auto at = static_cast<std::size_t>(sy * w_ + sx);
        darken(at, boxAlpha);
        const std::uint8_t coverage = f.pixels[static_cast<std::size_t>((y * f.width + x) * 4 + 3)];
        if (coverage == 0) continue;
        kind_[at] = coverage == 255 ? Kind::Glyph : Kind::Edge;
        for (std::size_t c = 0; c < 3; ++c) want_[at * 4 + c] = rgb >> (8 * c) & 0xff;
      }
    }
  }

  // The whole screen under a black overlay of `alpha`.
  void Overlay(std::uint8_t alpha) {
    for (std::size_t at = 0; at < kind_.size(); ++at) darken(at, alpha);
  }

  // How many pixels of the rows [y0, y1), centred coordinates, differ from the layout.
  int Misses(std::int64_t y0, std::int64_t y1) const {
    int misses = 0;
    for (std::int64_t y = y0; y < y1; ++y) {
      for (std::int64_t x = -(w_ >> 1); x < w_ - (w_ >> 1); ++x) {
        const auto at = static_cast<std::size_t>((y + (h_ >> 1)) * w_ + x + (w_ >> 1));
        if (kind_[at] == Kind::Edge) continue;
        const std::uint32_t want = RgbOf(want_.data() + at * 4);
        // A glyph blended over its box keeps a rounding step of what lay below.
        if (!ColoursNear(d_.Pixel(x, y), want, kind_[at] == Kind::Glyph ? 2 : 0)) ++misses;
      }
    }
    return misses;
  }
  int Misses() const { return Misses(-(h_ >> 1), h_ - (h_ >> 1)); }

 private:
  enum class Kind : std::uint8_t { Plain, Glyph, Edge };

  void darken(std::size_t at, std::uint8_t alpha) {
    for (std::size_t c = 0; c < 3; ++c) {
      want_[at * 4 + c] = static_cast<std::uint8_t>((want_[at * 4 + c] * (256 - alpha)) >> 8);
    }
  }

  const Driver& d_;
  std::int64_t w_, h_;
  std::vector<std::uint8_t> want_;
  std::vector<Kind> kind_;
};

}  // namespace talvinor::test

/*
 * Pixel effects and path helpers over Canvas. Blur runs boxLine along every row and then every
 * column. SoftShadow draws a shape into a scratch canvas, blurs it and uses it as a mask on the
 * target. Grain scales colours by noise. Blur and Grain edit the bytes from Pixels directly, then
 * call MarkDirty so cairo sees the change.
 */
#include "content/paint/effects.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/paint/noise.hpp"

namespace talvinor::content::paint {

// One running-sum box pass over `n` values spaced by `step`.
static void boxLine(std::uint8_t* data, int n, int step, int radius, std::vector<int>& tmp) {
  tmp.assign(static_cast<size_t>(n), 0);
  for (int c = 0; c < 4; ++c) {
    int sum = 0;
    const int window = 2 * radius + 1;
    // Reads past either end repeat the edge value, so a blurred border does not fade towards
    // black.
    auto at = [&](int i) { return static_cast<int>(data[std::clamp(i, 0, n - 1) * step + c]); };
    for (int i = -radius; i <= radius; ++i) sum += at(i);
    // The window slides by adding the value that enters on the right and dropping the one that
    // leaves on the left. The average is truncated: 10, 10, 11 with radius 1 gives 31 / 3 = 10.
    for (int i = 0; i < n; ++i) {
      tmp[static_cast<size_t>(i)] = sum / window;
      sum += at(i + radius + 1) - at(i - radius);
    }
    for (int i = 0; i < n; ++i)
      data[i * step + c] = static_cast<std::uint8_t>(tmp[static_cast<size_t>(i)]);
  }
}

void Blur(Canvas& canvas, int radius) {
  if (radius < 1) return;
  std::uint8_t* px = canvas.Pixels();
  const int w = canvas.Width(), h = canvas.Height(), stride = canvas.Stride();
  // Each of the three passes uses half the requested radius, at least 1, so radius 24 gives
  // windows of 25 pixels.
  const int passRadius = std::max(1, radius / 2);
  std::vector<int> tmp;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y)
      boxLine(px + static_cast<size_t>(y) * stride, w, 4, passRadius, tmp);
    for (int x = 0; x < w; ++x) boxLine(px + x * 4, h, stride, passRadius, tmp);
  }
  canvas.MarkDirty();
}

void SoftShadow(Canvas& target, const std::function<void(cairo_t*)>& shape, int radius, double dx,
                double dy, double r, double g, double b, double a) {
  Canvas scratch(target.Width(), target.Height());
  cairo_set_source_rgb(scratch.Cr(), 1, 1, 1);
  shape(scratch.Cr());
  Blur(scratch, radius);
  cairo_t* cr = target.Cr();
  cairo_save(cr);
  cairo_set_source_rgba(cr, r, g, b, a);
  cairo_mask_surface(cr, scratch.Surface(), dx, dy);
  cairo_restore(cr);
}

void Grain(Canvas& canvas, double scale, double strength, unsigned seed) {
  std::uint8_t* px = canvas.Pixels();
  for (int y = 0; y < canvas.Height(); ++y) {
    std::uint8_t* row = px + static_cast<size_t>(y) * canvas.Stride();
    for (int x = 0; x < canvas.Width(); ++x) {
      const double n = Fractal(x / scale, y / scale, 4, seed);
      const double k = 1.0 - strength + strength * n;
      // Only the three colour bytes are scaled and alpha stays as it is, so premultiplied colour
      // can only shrink and never exceeds its alpha.
      for (int c = 0; c < 3; ++c)
        row[x * 4 + c] = static_cast<std::uint8_t>(std::lround(row[x * 4 + c] * k));
    }
  }
  canvas.MarkDirty();
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  const double pi = std::numbers::pi;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -pi / 2, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, pi / 2);
  cairo_arc(cr, x + radius, y + h - radius, radius, pi / 2, pi);
  cairo_arc(cr, x + radius, y + radius, radius, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

void VerticalGradient(cairo_t* cr, double y0, double y1, double r0, double g0, double b0, double r1,
                      double g1, double b1) {
  cairo_pattern_t* pat = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(pat, 0, r0, g0, b0);
  cairo_pattern_add_color_stop_rgb(pat, 1, r1, g1, b1);
  cairo_set_source(cr, pat);
  cairo_pattern_destroy(pat);
}

}  // namespace talvinor::content::paint

#include <cmath>

#include "content/paint/canvas.hpp"
#include "content/paint/effects.hpp"
#include "content/paint/noise.hpp"
#include "content/pictures.hpp"

namespace talvinor::content {

namespace {
// The text starts 16 pixels in and 4 down, so the page keeps its decoration to the rim.
constexpr int kPageW = 560;
constexpr int kPageH = 680;
}  // namespace

Result<Made> MakeBookPage(const std::filesystem::path& dataDir) {
  paint::Canvas page(kPageW, kPageH);
  std::uint8_t* px = page.Pixels();
  for (int y = 0; y < kPageH; ++y) {
    std::uint8_t* row = px + static_cast<size_t>(y) * page.Stride();
    for (int x = 0; x < kPageW; ++x) {
      // Old paper: warm base, large soft stains, fine fibres, darker towards the rim.
      const double stain = paint::Fractal(x / 180.0, y / 180.0, 4, 11);
      const double fibre = paint::Fractal(x / 6.0, y / 40.0, 2, 12);
      const double ex = std::min(x, kPageW - 1 - x) / 60.0, ey = std::min(y, kPageH - 1 - y) / 60.0;
      const double rim = std::min(1.0, std::min(ex, ey));
      const double light = (0.80 + 0.14 * stain + 0.05 * fibre) * (0.72 + 0.28 * std::sqrt(rim));
      // A ragged edge: the page's outline wanders a few pixels inwards.
      const double edge = std::min(std::min(x, kPageW - 1 - x), std::min(y, kPageH - 1 - y)) -
                          3.0 * paint::Fractal(x / 9.0 + y / 9.0, 0.5, 2, 13);
      const double alpha = std::clamp(edge, 0.0, 1.0);
      const double r = 0.96 * light, g = 0.88 * light, b = 0.70 * light;
      row[x * 4 + 0] = static_cast<std::uint8_t>(std::lround(255 * b * alpha));
      row[x * 4 + 1] = static_cast<std::uint8_t>(std::lround(255 * g * alpha));
      row[x * 4 + 2] = static_cast<std::uint8_t>(std::lround(255 * r * alpha));
      row[x * 4 + 3] = static_cast<std::uint8_t>(std::lround(255 * alpha));
    }
  }
  page.MarkDirty();
  // A faint fold shadow along the binding on the left, and a ruled margin line.
  cairo_t* cr = page.Cr();
  cairo_pattern_t* fold = cairo_pattern_create_linear(0, 0, 14, 0);
  cairo_pattern_add_color_stop_rgba(fold, 0, 0.25, 0.15, 0.05, 0.35);
  cairo_pattern_add_color_stop_rgba(fold, 1, 0.25, 0.15, 0.05, 0.0);
  cairo_set_source(cr, fold);
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  cairo_rectangle(cr, 0, 0, 14, kPageH);
  cairo_fill(cr);
  cairo_pattern_destroy(fold);
  cairo_set_source_rgba(cr, 0.55, 0.25, 0.2, 0.25);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, kPageW - 22.5, 10);
  cairo_line_to(cr, kPageW - 22.5, kPageH - 10);
  cairo_stroke(cr);
  const std::filesystem::path rel = kPictureDir / "master" / "paperpage.webp";
  if (Error err = page.WriteWebp(dataDir / rel, 88)) return std::unexpected(err);
  return Made{{"book page", rel}};
}

}  // namespace talvinor::content

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "content/carpet.hpp"
#include "content/paint/canvas.hpp"
#include "content/paint/effects.hpp"
#include "content/paint/font.hpp"
#include "content/paint/noise.hpp"
#include "content/pictures.hpp"

namespace talvinor::content {

namespace {

using paint::Canvas;
constexpr double kPi = std::numbers::pi;

// The game's logo: a carpet fractal that grows its holes level by level while a gleam
// crosses it. The maker's logo is drawn 5 pixels above the centre during the intro, so the
// carpet's middle hole is centred there.
constexpr int kLogoW = 284, kLogoH = 284;
constexpr double kCarpet = 243;
constexpr double kCarpetX = (kLogoW - kCarpet) / 2, kCarpetY = (kLogoH - kCarpet) / 2 - 5;
constexpr int kLogoFrames = 24;

double smooth(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

void drawGameLogo(Canvas& canvas, double t) {
  cairo_t* cr = canvas.Cr();
  const int depth = 1 + static_cast<int>(std::min(3.0, t * 4));  // 1..4 levels
  auto carpet = [depth](cairo_t* c) {
    cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(c, kCarpetX, kCarpetY, kCarpet, kCarpet);
    CarpetHoles(c, kCarpetX, kCarpetY, kCarpet, depth);
    cairo_fill(c);
  };
  paint::SoftShadow(canvas, carpet, 16, 0, 0, 0.4, 0.55, 1.0, 0.35 + 0.35 * smooth(t));
  cairo_push_group(cr);
  carpet(cr);
  cairo_pattern_t* shape = cairo_pop_group(cr);
  cairo_pattern_t* fill =
      cairo_pattern_create_linear(kCarpetX, kCarpetY, kCarpetX + kCarpet, kCarpetY + kCarpet);
  cairo_pattern_add_color_stop_rgb(fill, 0, 0.55, 0.75, 1.0);
  cairo_pattern_add_color_stop_rgb(fill, 0.5, 0.30, 0.35, 0.80);
  cairo_pattern_add_color_stop_rgb(fill, 1, 0.45, 0.20, 0.55);
  cairo_set_source(cr, fill);
  cairo_mask(cr, shape);
  cairo_pattern_destroy(fill);
  // the gleam: a bright diagonal band that sweeps over once
  const double g = -kCarpet + 2.2 * kCarpet * smooth(t);
  cairo_pattern_t* gleam =
      cairo_pattern_create_linear(kCarpetX + g - 60, kCarpetY, kCarpetX + g + 60, kCarpetY + 120);
  cairo_pattern_add_color_stop_rgba(gleam, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(gleam, 0.5, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(gleam, 1, 1, 1, 1, 0);
  cairo_set_source(cr, gleam);
  cairo_mask(cr, shape);
  cairo_pattern_destroy(gleam);
  cairo_pattern_destroy(shape);
  cairo_set_source_rgba(cr, 0.85, 0.9, 1.0, 0.8);
  cairo_set_line_width(cr, 1.5);
  cairo_rectangle(cr, kCarpetX - 0.75, kCarpetY - 0.75, kCarpet + 1.5, kCarpet + 1.5);
  cairo_stroke(cr);
}

// The maker's logo: a swirl of small lights that winds into a ring with an open eye.
constexpr int kMakerSize = 84;
constexpr int kMakerFrames = 16;

void drawMakerLogo(Canvas& canvas, double t) {
  cairo_t* cr = canvas.Cr();
  const double c = kMakerSize / 2.0;
  const double s = smooth(t);
  const int lights = 12;
  for (int i = 0; i < lights; ++i) {
    const double a = i * 2 * kPi / lights + (1 - s) * 3.0;
    const double radius = 33 * (0.25 + 0.75 * s) + (1 - s) * 6 * std::sin(i * 1.7);
    const double x = c + radius * std::cos(a), y = c + radius * std::sin(a);
    cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 0, x, y, 6);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.95, 0.7, 1);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.7, 0.3, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, x, y, 6, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
  }
  const double open = smooth((t - 0.5) * 2);  // the eye opens in the second half
  if (open > 0) {
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_scale(cr, 1, std::max(0.05, open) * 0.6);
    cairo_arc(cr, 0, 0, 20, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0.95, 0.9, 0.8, 0.95);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.2, 0.12, 0.05, 1);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, 8 * open, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 0.85, 0.45, 0.1);
    cairo_fill(cr);
    cairo_arc(cr, c, c, 3.5 * open, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 0.05, 0.03, 0.02);
    cairo_fill(cr);
  }
}

// The producer's logo: a night bird crossing a full moon above a calm line of water.
void drawProducerLogo(Canvas& canvas) {
  cairo_t* cr = canvas.Cr();
  const double cx = canvas.Width() / 2.0, cy = canvas.Height() / 2.0 - 10;
  auto moon = [&](cairo_t* c) {
    cairo_arc(c, cx, cy, 70, 0, 2 * kPi);
    cairo_fill(c);
  };
  paint::SoftShadow(canvas, moon, 30, 0, 0, 1.0, 0.85, 0.55, 0.6);
  cairo_pattern_t* face = cairo_pattern_create_radial(cx - 20, cy - 25, 5, cx, cy, 72);
  cairo_pattern_add_color_stop_rgb(face, 0, 1.0, 0.97, 0.88);
  cairo_pattern_add_color_stop_rgb(face, 1, 0.90, 0.72, 0.45);
  cairo_set_source(cr, face);
  moon(cr);
  cairo_pattern_destroy(face);
  paint::Random rnd(41);
  for (int i = 0; i < 7; ++i) {
    cairo_arc(cr, cx + rnd.Range(-45, 45), cy + rnd.Range(-45, 45), rnd.Range(4, 11), 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0.75, 0.6, 0.4, 0.25);
    cairo_fill(cr);
  }
  // bird, wings raised
  cairo_save(cr);
  cairo_translate(cr, cx + 8, cy + 6);
  cairo_move_to(cr, -58, -26);
  cairo_curve_to(cr, -34, -22, -14, -12, 0, 4);
  cairo_curve_to(cr, 14, -12, 34, -22, 58, -26);
  cairo_curve_to(cr, 36, -10, 16, 4, 4, 18);
  cairo_line_to(cr, 0, 26);
  cairo_line_to(cr, -4, 18);
  cairo_curve_to(cr, -16, 4, -36, -10, -58, -26);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.06, 0.05, 0.08);
  cairo_fill(cr);
  cairo_restore(cr);
  // water lines below the moon
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 3; ++i) {
    const double y = cy + 90 + i * 9, half = 90 - i * 25;
    cairo_move_to(cr, cx - half, y);
    cairo_line_to(cr, cx + half, y);
    cairo_set_source_rgba(cr, 1.0, 0.85, 0.55, 0.8 - i * 0.2);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
}

// Writes frames 0001.png upward into the frame folder that stands for `name`.
Error writeFrames(const std::filesystem::path& folder, int count, int w, int h,
                  void (*draw)(Canvas&, double)) {
  for (int i = 0; i < count; ++i) {
    Canvas frame(w, h);
    draw(frame, count == 1 ? 1.0 : static_cast<double>(i) / (count - 1));
    char file[16];
    std::snprintf(file, sizeof file, "%04d.png", i + 1);
    if (Error err = frame.WritePng(folder / file)) return err;
  }
  return {};
}

}  // namespace

// The animated logos exist only as frame folders: the game loads a picture file of the same
// name in preference to the folder, which would leave the animation unplayed.
Result<Made> MakeLogos(const std::filesystem::path& dataDir) {
  const std::filesystem::path dir = kPictureDir / "meta";
  if (Error err =
          writeFrames(dataDir / dir / "talvinor", kLogoFrames, kLogoW, kLogoH, drawGameLogo)) {
    return std::unexpected(err);
  }
  if (Error err = writeFrames(dataDir / dir / "ririvozoriv", kMakerFrames, kMakerSize, kMakerSize,
                              drawMakerLogo)) {
    return std::unexpected(err);
  }
  Canvas producer(360, 240);
  drawProducerLogo(producer);
  if (Error err = producer.WritePng(dataDir / dir / "productor.png")) return std::unexpected(err);
  return Made{{"game logo, first frame", dir / "talvinor" / "0001.png"},
              {"game logo, last frame", dir / "talvinor" / "0024.png"},
              {"maker logo, first", dir / "ririvozoriv" / "0001.png"},
              {"maker logo, last", dir / "ririvozoriv" / "0016.png"},
              {"producer logo", dir / "productor.png"}};
}

}  // namespace talvinor::content

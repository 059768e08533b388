/*
 * Renders the menu background, the title and the credits background into the meta folder of the
 * data folder, and lists them for the contact sheet. Each draw function paints one Canvas in
 * layers, back to front, using the shared stars and vignette helpers and the paint effects. Grain
 * always comes last because it edits the finished pixels directly. MakeMetaPictures draws and
 * writes each picture in turn and stops at the first failure, leaving files already written in
 * place.
 */
#include <cmath>
#include <numbers>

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
constexpr int kScreenW = 1280;
constexpr int kScreenH = 720;

// Scatters `count` dots of radius 0.4 to 1.6 and opacity 0.3 to 1 over the full width, down to
// maxY. Each caller passes its own seed, so the menu sky and the credits sky differ.
void stars(cairo_t* cr, int count, double maxY, std::uint64_t seed) {
  paint::Random rnd(seed);
  for (int i = 0; i < count; ++i) {
    const double x = rnd.Range(0, kScreenW), y = rnd.Range(0, maxY);
    const double size = rnd.Range(0.4, 1.6), light = rnd.Range(0.3, 1.0);
    cairo_set_source_rgba(cr, 0.9, 0.92, 1.0, light);
    cairo_arc(cr, x, y, size, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

// Darkens towards the edges: transparent within `inner` of (cx, cy), black at `strength` alpha at
// `outer`. Because cairo pads gradients, everything beyond `outer` keeps that full strength.
void vignette(cairo_t* cr, double cx, double cy, double inner, double outer, double strength) {
  cairo_pattern_t* pat = cairo_pattern_create_radial(cx, cy, inner, cx, cy, outer);
  cairo_pattern_add_color_stop_rgba(pat, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(pat, 1, 0, 0, 0, strength);
  cairo_set_source(cr, pat);
  cairo_paint(cr);
  cairo_pattern_destroy(pat);
}

// Deep blue dusk with a great carpet fractal floating in it, tilted, glowing at its holes;
// the middle stays dark so the menu reads well.
void drawMenuBackground(Canvas& canvas) {
  cairo_t* cr = canvas.Cr();
  paint::VerticalGradient(cr, 0, kScreenH, 0.04, 0.05, 0.12, 0.10, 0.07, 0.16);
  cairo_paint(cr);
  stars(cr, 260, kScreenH, 21);
  auto carpet = [](cairo_t* c) {
    cairo_save(c);
    // The 810-pixel square ends up centred on (640, 390) and squashed to 445.5 pixels tall.
    cairo_translate(c, kScreenW / 2.0, kScreenH / 2.0 + 30);
    cairo_rotate(c, -0.12);
    cairo_scale(c, 1.0, 0.55);  // seen from slightly above
    cairo_rectangle(c, -405, -405, 810, 810);
    CarpetHoles(c, -405, -405, 810, 4);
    cairo_restore(c);  // the path keeps its shape; the fill rule must be set after restoring
    cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(c);
  };
  // The glow is laid first, so the half-transparent face drawn over it dims it, and it shows fully
  // only beyond the edges and through the holes.
  paint::SoftShadow(canvas, carpet, 24, 0, 0, 0.45, 0.35, 0.85, 0.55);
  // The group is used only for the carpet's shape. Masking the gradient with it tints the carpet
  // from 0.55 alpha at y 150 to 0.85 at y 620.
  cairo_push_group(cr);
  carpet(cr);
  cairo_pattern_t* face = cairo_pop_group(cr);
  cairo_pattern_t* tint = cairo_pattern_create_linear(0, 150, 0, 620);
  cairo_pattern_add_color_stop_rgba(tint, 0, 0.30, 0.24, 0.50, 0.55);
  cairo_pattern_add_color_stop_rgba(tint, 1, 0.10, 0.08, 0.22, 0.85);
  cairo_set_source(cr, tint);
  cairo_mask(cr, face);
  cairo_pattern_destroy(tint);
  cairo_pattern_destroy(face);
  // dark pool behind the menu items
  cairo_pattern_t* pool = cairo_pattern_create_radial(kScreenW / 2.0, kScreenH / 2.0 + 20, 20,
                                                      kScreenW / 2.0, kScreenH / 2.0 + 20, 240);
  // Centred 20 pixels below the screen centre, the pool fades from 0.75 alpha inside radius 20 to
  // nothing at radius 240.
  cairo_pattern_add_color_stop_rgba(pool, 0, 0.02, 0.02, 0.06, 0.75);
  cairo_pattern_add_color_stop_rgba(pool, 1, 0.02, 0.02, 0.06, 0.0);
  cairo_set_source(cr, pool);
  cairo_paint(cr);
  cairo_pattern_destroy(pool);
  vignette(cr, kScreenW / 2.0, kScreenH / 2.0, 300, 820, 0.85);
  paint::Grain(canvas, 3, 0.06, 22);
}

// The game's name in gold with a dark rim and a soft glow, for the top of the menu.
Error drawTitle(Canvas& canvas, const std::filesystem::path& dataDir) {
  // Without the font nothing is drawn, and the error reaches MakeMetaPictures before title.png is
  // written.
  Result<paint::FontFace> face = paint::FontFace::Load(dataDir / "fonts" / "alice.ttf");
  if (!face) return face.error();
  cairo_t* cr = canvas.Cr();
  const double cx = canvas.Width() / 2.0, base = canvas.Height() * 0.72;
  auto letters = [&](cairo_t* c) {
    face->Use(c, 112);
    paint::CentredTextPath(c, "Talvinor", cx, base);
    cairo_fill(c);
  };
  // Two layers go under the letters: a wide blue glow centred on them, then a tight dark shadow
  // moved 3 right and 4 down.
  paint::SoftShadow(canvas, letters, 18, 0, 0, 0.55, 0.45, 1.0, 0.7);
  paint::SoftShadow(canvas, letters, 4, 3, 4, 0, 0, 0, 0.8);
  face->Use(cr, 112);
  paint::CentredTextPath(cr, "Talvinor", cx, base);
  cairo_set_source_rgb(cr, 0.12, 0.08, 0.04);
  cairo_set_line_width(cr, 4);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The 4-pixel stroke is centred on the outline. The fill drawn afterwards over the kept path
  // hides its inner half, which leaves a 2-pixel dark rim outside.
  cairo_stroke_preserve(cr);
  paint::VerticalGradient(cr, base - 80, base + 10, 1.0, 0.95, 0.72, 0.72, 0.48, 0.16);
  cairo_fill(cr);
  // a thin line with a diamond under the name
  cairo_set_source_rgba(cr, 0.95, 0.82, 0.5, 0.85);
  cairo_set_line_width(cr, 1.5);
  // Two 180-pixel strokes at base + 22 leave a 20-pixel gap in the middle for the 12-pixel-wide
  // diamond.
  cairo_move_to(cr, cx - 190, base + 22);
  cairo_line_to(cr, cx - 10, base + 22);
  cairo_move_to(cr, cx + 10, base + 22);
  cairo_line_to(cr, cx + 190, base + 22);
  cairo_stroke(cr);
  cairo_move_to(cr, cx, base + 16);
  cairo_line_to(cr, cx + 6, base + 22);
  cairo_line_to(cr, cx, base + 28);
  cairo_line_to(cr, cx - 6, base + 22);
  cairo_close_path(cr);
  cairo_fill(cr);
  return {};
}

// Night sky over the tower's roof, the way the story ends; a darker band down the middle
// carries the scrolling credits.
void drawCreditsBackground(Canvas& canvas) {
  cairo_t* cr = canvas.Cr();
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kScreenH);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.02, 0.02, 0.08);
  cairo_pattern_add_color_stop_rgb(sky, 0.6, 0.10, 0.08, 0.22);
  cairo_pattern_add_color_stop_rgb(sky, 0.85, 0.35, 0.18, 0.28);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.55, 0.30, 0.25);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  // Stars stop at y 576, so none are drawn in the lower fifth over the hills and the warm horizon.
  stars(cr, 420, kScreenH * 0.8, 31);
  // moon with halo
  auto moon = [](cairo_t* c) {
    cairo_arc(c, 1040, 150, 46, 0, 2 * kPi);
    cairo_fill(c);
  };
  paint::SoftShadow(canvas, moon, 40, 0, 0, 0.9, 0.85, 0.7, 0.6);
  cairo_set_source_rgb(cr, 0.97, 0.94, 0.84);
  moon(cr);
  // far hills and the tower, in silhouette
  cairo_set_source_rgb(cr, 0.05, 0.04, 0.08);
  cairo_move_to(cr, 0, kScreenH);
  // The ridge is sampled every 8 pixels from x 0 to 1280 inclusive, which is 161 points. Each
  // point sits 40 times the noise value above y 610, and the shape is then closed along the bottom
  // edge.
  for (int x = 0; x <= kScreenW; x += 8) {
    cairo_line_to(cr, x, 610 - 40 * paint::Fractal(x / 220.0, 0.5, 3, 32));
  }
  cairo_line_to(cr, kScreenW, kScreenH);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.02, 0.02, 0.04);
  cairo_move_to(cr, 150, kScreenH);
  cairo_line_to(cr, 162, 300);
  cairo_line_to(cr, 148, 300);
  cairo_line_to(cr, 148, 270);
  // Each loop adds one tooth, 8 wide and rising to y 256, and one 8-wide gap. Six of them end at x
  // 148 + 6 × 16 = 244, where the right side of the ledge begins.
  for (int i = 0; i < 6; ++i) {  // battlements
    const double x = 148 + i * 16;
    cairo_line_to(cr, x, 256);
    cairo_line_to(cr, x + 8, 256);
    cairo_line_to(cr, x + 8, 270);
    cairo_line_to(cr, x + 16, 270);
  }
  cairo_line_to(cr, 244, 300);
  cairo_line_to(cr, 230, 300);
  cairo_line_to(cr, 242, kScreenH);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 1.0, 0.8, 0.4, 0.9);
  cairo_rectangle(cr, 190, 380, 10, 18);
  cairo_fill(cr);
  // The band varies only across x: transparent left of 340, 0.45 alpha from 490 to 790, and
  // transparent again from 940, so it is centred on x 640.
  cairo_pattern_t* band = cairo_pattern_create_linear(340, 0, 940, 0);
  cairo_pattern_add_color_stop_rgba(band, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(band, 0.25, 0, 0, 0, 0.45);
  cairo_pattern_add_color_stop_rgba(band, 0.75, 0, 0, 0, 0.45);
  cairo_pattern_add_color_stop_rgba(band, 1, 0, 0, 0, 0);
  cairo_set_source(cr, band);
  cairo_paint(cr);
  cairo_pattern_destroy(band);
  paint::Grain(canvas, 3, 0.05, 33);
}

}  // namespace

Result<Made> MakeMetaPictures(const std::filesystem::path& dataDir) {
  const std::filesystem::path dir = kPictureDir / "meta";
  Canvas menu(kScreenW, kScreenH);
  drawMenuBackground(menu);
  if (Error err = menu.WritePng(dataDir / dir / "backgr_menu.png")) return std::unexpected(err);
  Canvas title(720, 180);
  if (Error err = drawTitle(title, dataDir)) return std::unexpected(err);
  if (Error err = title.WritePng(dataDir / dir / "title.png")) return std::unexpected(err);
  Canvas credits(kScreenW, kScreenH);
  drawCreditsBackground(credits);
  if (Error err = credits.WritePng(dataDir / dir / "backgr_credits.png")) {
    return std::unexpected(err);
  }
  return Made{{"menu background", dir / "backgr_menu.png"},
              {"title", dir / "title.png"},
              {"credits background", dir / "backgr_credits.png"}};
}

}  // namespace talvinor::content

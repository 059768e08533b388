/*
 * Draws seven item pictures, each on a 72 × 72 slot, and writes them as PNGs under items/. Each
 * draw function paints on a blank canvas of its own; MakeItems then uses that canvas as a mask for
 * a soft shadow and paints it over the shadow. Shapes are built as paths and then filled and
 * outlined by shaded or outline, both of which use up the path. The globe pictures are layered in
 * order: the back of the glass, what is inside, optional paint, then the front.
 */
#include "content/items.hpp"

#include <cmath>
#include <numbers>

#include "content/paint/canvas.hpp"
#include "content/paint/effects.hpp"
#include "content/paint/noise.hpp"

namespace talvinor::content {

namespace {

using paint::Canvas;
constexpr double kPi = std::numbers::pi;
constexpr int kSlot = 72;

void rgb(cairo_t* cr, double r, double g, double b, double a = 1) {
  cairo_set_source_rgba(cr, r, g, b, a);
}

// Strokes and so clears the current path; a caller that also fills must use a preserving fill
// first, as shaded does.
void outline(cairo_t* cr, double width) {
  rgb(cr, 0.08, 0.06, 0.05, 0.9);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Fills the current path with a radial shade lit from the upper left, then outlines it.
void shaded(cairo_t* cr, double cx, double cy, double radius, double r, double g, double b) {
  // The gradient's focus sits up and to the left of the centre, and its outer circle reaches 1.15
  // radius. The highlight therefore falls towards the upper left, and the edges fall into shadow.
  cairo_pattern_t* pat = cairo_pattern_create_radial(cx - radius * 0.35, cy - radius * 0.4,
                                                     radius * 0.1, cx, cy, radius * 1.15);
  // The highlight is the colour brightened and capped at 1: a red of 0.55 becomes min(1, 0.55 *
  // 1.5 + 0.15) = 0.975. At the rim the colour darkens to 35%.
  cairo_pattern_add_color_stop_rgb(pat, 0, std::min(1.0, r * 1.5 + 0.15),
                                   std::min(1.0, g * 1.5 + 0.15), std::min(1.0, b * 1.5 + 0.15));
  cairo_pattern_add_color_stop_rgb(pat, 0.55, r, g, b);
  cairo_pattern_add_color_stop_rgb(pat, 1, r * 0.35, g * 0.35, b * 0.35);
  cairo_set_source(cr, pat);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(pat);
  outline(cr, 1.6);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // Scaling only while the arc is added stretches the unit circle into an ellipse, and the path
  // keeps that shape after the restore. The restored matrix leaves later line widths unscaled, and
  // the new subpath avoids a line joining the ellipse to the previous point.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
}

// A small brown rodent sitting to the right, its body centred on (cx, cy), `s` its scale.
void rodent(cairo_t* cr, double cx, double cy, double s) {
  // Every part of the rodent is drawn in its own units around (0, 0) and scaled by s. Line widths
  // scale too, since each stroke happens before the restore.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, s, s);
  // tail
  cairo_move_to(cr, -13, 6);
  cairo_curve_to(cr, -24, 10, -26, -2, -19, -6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  rgb(cr, 0.08, 0.06, 0.05);
  cairo_set_line_width(cr, 3.2);
  // The tail is stroked twice on the same path: 3.2 dark under 1.6 pink, which leaves a 0.8 dark
  // edge on each side.
  cairo_stroke_preserve(cr);
  rgb(cr, 0.85, 0.6, 0.55);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // body
  ellipse(cr, -2, 2, 14, 10.5);
  shaded(cr, -2, 2, 14, 0.55, 0.38, 0.24);
  // head
  cairo_move_to(cr, 6, -8);
  cairo_curve_to(cr, 13, -10, 19, -3, 21, 2);
  cairo_curve_to(cr, 16, 6, 9, 7, 5, 4);
  cairo_close_path(cr);
  shaded(cr, 11, -1, 9, 0.6, 0.42, 0.27);
  // ear
  ellipse(cr, 7.5, -8, 4.2, 4.6);
  shaded(cr, 7.5, -8, 4.5, 0.75, 0.5, 0.45);
  ellipse(cr, 7.8, -7.6, 2.2, 2.6);
  rgb(cr, 0.95, 0.62, 0.62);
  cairo_fill(cr);
  // eye, nose, whiskers, feet
  rgb(cr, 0.05, 0.03, 0.03);
  ellipse(cr, 13.5, -2.5, 1.5, 1.7);
  cairo_fill(cr);
  rgb(cr, 1, 1, 1);
  ellipse(cr, 14, -3.1, 0.5, 0.5);
  cairo_fill(cr);
  rgb(cr, 0.9, 0.45, 0.5);
  ellipse(cr, 20.8, 1.6, 1.6, 1.4);
  cairo_fill(cr);
  rgb(cr, 0.15, 0.1, 0.08, 0.7);
  cairo_set_line_width(cr, 0.6);
  for (int i = -1; i <= 1; ++i) {
    cairo_move_to(cr, 18, 2);
    cairo_line_to(cr, 25, 1 + i * 2.5);
  }
  cairo_stroke(cr);
  for (double fx : {-8.0, 3.0}) {
    ellipse(cr, fx, 11.5, 3.2, 1.8);
    shaded(cr, fx, 11.5, 3, 0.85, 0.6, 0.55);
  }
  cairo_restore(cr);
}

// The round shell of glass held by two brass rings; `back` draws only the half behind what
// sits inside, `front` the glass and the rings over it.
void globeBack(cairo_t* cr, double cx, double cy, double r) {
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  // The glass is nearly clear at its centre and bluer and more opaque at the rim, with alpha
  // rising from 0.10 to 0.45.
  cairo_pattern_t* pat = cairo_pattern_create_radial(cx, cy, r * 0.2, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(pat, 0, 0.65, 0.85, 0.95, 0.10);
  cairo_pattern_add_color_stop_rgba(pat, 1, 0.35, 0.55, 0.70, 0.45);
  cairo_set_source(cr, pat);
  cairo_fill(cr);
  cairo_pattern_destroy(pat);
}

void brassRing(cairo_t* cr, double cx, double cy, double rx, double ry) {
  ellipse(cr, cx, cy, rx, ry);
  rgb(cr, 0.08, 0.06, 0.05, 0.9);
  cairo_set_line_width(cr, 4);
  // A 4-wide dark stroke kept under a 2.2-wide brass one leaves (4 - 2.2) / 2 = 0.9 pixels of dark
  // edge on each side.
  cairo_stroke_preserve(cr);
  cairo_pattern_t* pat = cairo_pattern_create_linear(cx - rx, cy - ry, cx + rx, cy + ry);
  cairo_pattern_add_color_stop_rgb(pat, 0, 1.0, 0.88, 0.5);
  cairo_pattern_add_color_stop_rgb(pat, 0.5, 0.78, 0.56, 0.2);
  cairo_pattern_add_color_stop_rgb(pat, 1, 0.45, 0.3, 0.1);
  cairo_set_source(cr, pat);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  cairo_pattern_destroy(pat);
}

void globeFront(cairo_t* cr, double cx, double cy, double r) {
  // A flat horizontal ellipse and a tall vertical one cross like the bands of a sphere.
  brassRing(cr, cx, cy, r, r * 0.3);
  brassRing(cr, cx, cy, r * 0.3, r);
  // rim and highlights of the glass
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  outline(cr, 1.8);
  cairo_arc(cr, cx, cy, r - 1.5, 0, 2 * kPi);
  rgb(cr, 0.85, 0.95, 1.0, 0.55);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_save(cr);
  ellipse(cr, cx - r * 0.4, cy - r * 0.45, r * 0.28, r * 0.16);
  rgb(cr, 1, 1, 1, 0.75);
  cairo_fill(cr);
  ellipse(cr, cx + r * 0.45, cy + r * 0.5, r * 0.08, r * 0.05);
  rgb(cr, 1, 1, 1, 0.5);
  cairo_fill(cr);
  cairo_restore(cr);
  // the little hatch of the shell
  cairo_rectangle(cr, cx + r * 0.55, cy - r * 0.62, r * 0.2, r * 0.14);
  rgb(cr, 0.78, 0.56, 0.2);
  cairo_fill_preserve(cr);
  outline(cr, 1);
}

// Blue paint smeared over the lower half of the globe, with drips.
void paintSmears(cairo_t* cr, double cx, double cy, double r) {
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  // Clipped to the glass so the smears and the wavy band stay inside it; the restore below lifts
  // the clip.
  cairo_clip(cr);
  paint::Random rnd(7);
  for (int i = 0; i < 14; ++i) {
    // Angles from 0 to pi, with y pointing down, put every smear below the centre; pi/2 lands
    // straight beneath it.
    const double a = rnd.Range(0, kPi);
    const double d = rnd.Range(0.2, 0.95) * r;
    ellipse(cr, cx + std::cos(a) * d, cy + std::sin(a) * d * 0.9, rnd.Range(3, 8), rnd.Range(2, 5));
    rgb(cr, 0.1, rnd.Range(0.25, 0.45), rnd.Range(0.75, 0.95), 0.8);
    cairo_fill(cr);
  }
  cairo_move_to(cr, cx - r, cy + r * 0.1);
  cairo_curve_to(cr, cx - r * 0.4, cy + r * 0.35, cx + r * 0.3, cy - r * 0.05, cx + r,
                 cy + r * 0.25);
  cairo_line_to(cr, cx + r, cy + r);
  cairo_line_to(cr, cx - r, cy + r);
  cairo_close_path(cr);
  rgb(cr, 0.12, 0.35, 0.85, 0.55);
  cairo_fill(cr);
  cairo_restore(cr);
  // Drawn after the restore, so the drips can hang past the rim of the glass.
  for (double dx : {-8.0, 4.0, 13.0}) {
    cairo_move_to(cr, cx + dx - 2, cy + r - 4);
    cairo_curve_to(cr, cx + dx - 2, cy + r + 3, cx + dx + 2, cy + r + 3, cx + dx + 2, cy + r - 4);
    rgb(cr, 0.12, 0.35, 0.85, 0.9);
    cairo_fill(cr);
  }
}

void drawBluejug(cairo_t* cr) {
  // handle
  cairo_move_to(cr, 47, 22);
  // The handle is stroked first, so the body drawn next covers its ends. It is outlined by a
  // 7-wide dark stroke under a 4-wide blue one.
  cairo_curve_to(cr, 64, 20, 64, 46, 46, 48);
  rgb(cr, 0.08, 0.06, 0.05);
  cairo_set_line_width(cr, 7);
  cairo_stroke_preserve(cr);
  rgb(cr, 0.2, 0.38, 0.8);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // body
  cairo_move_to(cr, 24, 14);
  cairo_line_to(cr, 46, 14);
  cairo_curve_to(cr, 45, 22, 56, 32, 54, 48);
  cairo_curve_to(cr, 53, 60, 46, 64, 36, 64);
  cairo_curve_to(cr, 26, 64, 19, 60, 18, 48);
  cairo_curve_to(cr, 16, 32, 27, 22, 24, 14);
  cairo_close_path(cr);
  shaded(cr, 36, 42, 24, 0.16, 0.32, 0.78);
  // spout lip and the paint inside
  ellipse(cr, 35, 14, 12, 3.5);
  rgb(cr, 0.25, 0.45, 0.9);
  cairo_fill_preserve(cr);
  outline(cr, 1.4);
  ellipse(cr, 35, 14.5, 9, 2.2);
  rgb(cr, 0.05, 0.25, 0.95);
  cairo_fill(cr);
  // glaze band and drip
  cairo_move_to(cr, 19, 40);
  cairo_curve_to(cr, 30, 44, 42, 44, 53, 40);
  rgb(cr, 0.95, 0.92, 0.8, 0.8);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_move_to(cr, 25, 13);
  cairo_curve_to(cr, 24, 20, 27, 22, 26, 26);
  rgb(cr, 0.05, 0.25, 0.95);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

void drawGlobe(cairo_t* cr) {
  globeBack(cr, 36, 36, 28);
  globeFront(cr, 36, 36, 28);
}

void drawRodent(cairo_t* cr) { rodent(cr, 38, 38, 1.3); }

void drawRodentInGlobe(cairo_t* cr) {
  globeBack(cr, 36, 36, 28);
  rodent(cr, 38, 42, 0.85);
  globeFront(cr, 36, 36, 28);
}

void drawRodGlbPaint(cairo_t* cr) {
  globeBack(cr, 36, 36, 28);
  rodent(cr, 38, 42, 0.85);
  // The paint comes after the rodent and before the front, so it covers the rodent but lies under
  // the rings and the glare on the glass.
  paintSmears(cr, 36, 36, 28);
  globeFront(cr, 36, 36, 28);
}

void drawStonehead(cairo_t* cr) {
  // neck and head
  cairo_move_to(cr, 26, 66);
  cairo_line_to(cr, 28, 52);
  cairo_curve_to(cr, 18, 46, 17, 30, 20, 20);
  cairo_curve_to(cr, 24, 6, 48, 6, 52, 20);
  cairo_curve_to(cr, 55, 30, 54, 46, 44, 52);
  cairo_line_to(cr, 46, 66);
  cairo_close_path(cr);
  shaded(cr, 36, 36, 30, 0.55, 0.53, 0.5);
  // a carved face: brows, closed eyes, long nose, small mouth
  auto carve = [cr](double width) {
    // carve strokes every subpath built since the last stroke, so both brows go in one call at
    // width 1.8 and both eyes in the next call at 1.4.
    rgb(cr, 0.18, 0.16, 0.15, 0.9);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  };
  cairo_move_to(cr, 24, 26);
  cairo_curve_to(cr, 27, 23, 31, 23, 34, 26);
  cairo_move_to(cr, 38, 26);
  cairo_curve_to(cr, 41, 23, 45, 23, 48, 26);
  carve(1.8);
  cairo_move_to(cr, 26, 31);
  cairo_curve_to(cr, 28, 33, 31, 33, 33, 31);
  cairo_move_to(cr, 39, 31);
  cairo_curve_to(cr, 41, 33, 44, 33, 46, 31);
  carve(1.4);
  cairo_move_to(cr, 36, 27);
  cairo_line_to(cr, 35, 40);
  cairo_line_to(cr, 38.5, 40.5);
  carve(1.4);
  cairo_move_to(cr, 31.5, 45.5);
  cairo_curve_to(cr, 34, 47, 38, 47, 40.5, 45.5);
  carve(1.6);
  // cracks and moss
  cairo_move_to(cr, 47, 13);
  cairo_line_to(cr, 44, 19);
  cairo_line_to(cr, 46, 23);
  carve(0.8);
  // Ten moss spots fall within x 22–34 and y 48–62, on the left side of the neck.
  paint::Random rnd(3);
  for (int i = 0; i < 10; ++i) {
    ellipse(cr, rnd.Range(22, 34), rnd.Range(48, 62), rnd.Range(1.2, 2.6), rnd.Range(1, 2));
    rgb(cr, 0.3, rnd.Range(0.45, 0.6), 0.25, 0.8);
    cairo_fill(cr);
  }
}

// The vase's outline as the current path: the body is filled with it, its bands clipped to it.
void vasePath(cairo_t* cr) {
  // drawVase calls this twice, because shaded uses up the path before the clip needs it again.
  cairo_move_to(cr, 28, 8);
  cairo_line_to(cr, 44, 8);
  cairo_curve_to(cr, 42, 14, 40, 18, 44, 24);
  cairo_curve_to(cr, 58, 34, 58, 54, 46, 64);
  cairo_line_to(cr, 26, 64);
  cairo_curve_to(cr, 14, 54, 14, 34, 28, 24);
  cairo_curve_to(cr, 32, 18, 30, 14, 28, 8);
  cairo_close_path(cr);
}

void drawVase(cairo_t* cr) {
  vasePath(cr);
  shaded(cr, 36, 40, 26, 0.72, 0.36, 0.2);
  // painted bands: a meander and a row of dots
  cairo_save(cr);
  // The clip lets the bands be drawn as plain rectangles and lines that stop at the vase's
  // outline; the restore removes it before the mouth is drawn.
  vasePath(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, 10, 36, 52, 9);
  rgb(cr, 0.1, 0.08, 0.07, 0.85);
  cairo_fill(cr);
  rgb(cr, 0.95, 0.75, 0.45);
  cairo_set_line_width(cr, 1.3);
  cairo_move_to(cr, 12, 43);
  // Each step draws one square wave: from x = 12 it goes up to (12, 38.5), across to 15, down to
  // (15, 43), across to 18, and so on, ending at x = 60.
  for (int x = 12; x < 60; x += 6) {
    cairo_line_to(cr, x, 38.5);
    cairo_line_to(cr, x + 3, 38.5);
    cairo_line_to(cr, x + 3, 43);
    cairo_line_to(cr, x + 6, 43);
  }
  cairo_stroke(cr);
  // Dots at x 16, 21, … 56, each filled at once so that their arcs do not join.
  for (int x = 16; x < 58; x += 5) {
    cairo_arc(cr, x, 52, 1.3, 0, 2 * kPi);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  ellipse(cr, 36, 8, 8, 2.5);
  rgb(cr, 0.25, 0.1, 0.06);
  cairo_fill_preserve(cr);
  outline(cr, 1.4);
}

struct ItemPicture {
  const char* name;
  // A plain function pointer; each draw paints in 72-pixel slot coordinates on the canvas it is
  // given.
  void (*draw)(cairo_t*);
};

const ItemPicture kItems[] = {
    {"bluejug", drawBluejug},
    {"globe", drawGlobe},
    {"rodent", drawRodent},
    {"rodentinglobe", drawRodentInGlobe},
    {"rodglbpaint", drawRodGlbPaint},
    {"stonehead", drawStonehead},
    {"vase", drawVase},
};

}  // namespace

Result<Made> MakeItems(const std::filesystem::path& dataDir) {
  Made made;
  for (const ItemPicture& item : kItems) {
    Canvas canvas(kSlot, kSlot);
    // A soft shadow under the object lifts it off the dark slot.
    Canvas object(kSlot, kSlot);
    item.draw(object.Cr());
    // The object's canvas serves as a mask, so the shadow takes its shape from the object's alpha
    // alone.
    paint::SoftShadow(
        canvas, [&](cairo_t* cr) { cairo_mask_surface(cr, object.Surface(), 0, 0); }, 5, 1.5, 2.5,
        0, 0, 0, 0.7);
    cairo_set_source_surface(canvas.Cr(), object.Surface(), 0, 0);
    cairo_paint(canvas.Cr());
    const std::filesystem::path rel = kPictureDir / "items" / (std::string(item.name) + ".png");
    if (Error err = canvas.WritePng(dataDir / rel)) return std::unexpected(err);
    made.push_back({item.name, rel});
  }
  return made;
}

}  // namespace talvinor::content

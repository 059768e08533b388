/*
 * Draws each icon of kIcons on its own 32 × 32 canvas, writes it as a PNG under cursors/ and
 * returns its label and path. drawIcon paints every icon in the same order: a soft shadow of the
 * body, the body in dark grown by 1.4 pixels as an outline, the body again in a light vertical
 * gradient, then the details. Body callbacks pass `grow` down to fillGrown, line and ring, which
 * widen each shape by that much on every side. One drawing therefore serves for the shadow, the
 * outline and the fill.
 */
#include "content/cursors.hpp"

#include <cmath>
#include <functional>
#include <numbers>

#include "content/paint/canvas.hpp"
#include "content/paint/effects.hpp"

namespace talvinor::content {

namespace {

using paint::Canvas;
constexpr double kPi = std::numbers::pi;
// Canvas side in pixels; icon coordinates assume a 32-pixel square whose centre is (16, 16).
constexpr int kSize = 32;

// A cursor is drawn in three passes: a soft dark shadow, a dark outline made by drawing the
// body grown by `grow` pixels, and the body itself in its light colour. `body` paints with the
// current source and grows every part by the given amount; `details` adds dark marks on top.
struct Icon {
  const char* name;
  const char* label;
  double r, g, b;  // tint of the light body
  std::function<void(cairo_t*, double)> body;
  std::function<void(cairo_t*)> details;
};

// Fills the current path and, when growing, strokes it so it widens by `grow` on every side.
void fillGrown(cairo_t* cr, double grow) {
  // Keeps the path after filling so it can be stroked. A centred stroke of width 2 * grow adds
  // grow outside the edge, so grow 1.4 gives a 2.8 line. Without growth the kept path is cleared,
  // or the next shape would fill it again.
  cairo_fill_preserve(cr);
  if (grow > 0) {
    cairo_set_line_width(cr, 2 * grow);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  } else {
    cairo_new_path(cr);
  }
}

void line(cairo_t* cr, double x1, double y1, double x2, double y2, double width, double grow) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Strokes are centred, so adding 2 * grow widens the line by grow on each side; a 3.2 finger
  // with grow 1.4 becomes 6.0 wide.
  cairo_set_line_width(cr, width + 2 * grow);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_stroke(cr);
}

void ring(cairo_t* cr, double x, double y, double radius, double width, double grow) {
  cairo_set_line_width(cr, width + 2 * grow);
  // A new subpath keeps the arc from being joined by a straight segment to a point left on the
  // path.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, radius, 0, 2 * kPi);
  cairo_stroke(cr);
}

void dark(cairo_t* cr) { cairo_set_source_rgb(cr, 0.09, 0.07, 0.06); }

// An open hand, palm towards the viewer; `curl` bends the fingers in (0 open, 1 gripping).
void hand(cairo_t* cr, double grow, double curl) {
  const double fingerLen[4] = {9.5, 11, 10.5, 8.5};
  for (int i = 0; i < 4; ++i) {
    const double x = 10.5 + i * 3.7;
    // Curl shortens the fingers to 45% at most: the middle finger of 11 becomes 4.95 when
    // gripping.
    const double len = fingerLen[i] * (1 - 0.55 * curl);
    line(cr, x, 15, x, 15 - len, 3.2, grow);
  }
  // thumb
  line(cr, 9.5, 19, 5.5 + 3 * curl, 14 + 2 * curl, 3.2, grow);
  // The palm is filled after the finger and thumb strokes, so it covers their lower ends.
  paint::RoundedRect(cr, 8.5, 13, 13, 12, 4);
  fillGrown(cr, grow);
}

void handDetails(cairo_t* cr, double curl) {
  dark(cr);
  cairo_set_line_width(cr, 0.8);
  for (int i = 0; i < 3; ++i) {
    const double x = 12.35 + i * 3.7;
    // Three creases lie between the four fingers. Their tops follow curl: from 9.5 when the hand
    // is open down to 15.5 when it is curled, which leaves only a half-pixel mark.
    cairo_move_to(cr, x, 15.5 - 6 * (1 - curl));
    cairo_line_to(cr, x, 16);
    cairo_stroke(cr);
  }
}

// A small cog centred on (x, y).
void cog(cairo_t* cr, double x, double y, double radius, double grow) {
  const int teeth = 8;
  cairo_new_sub_path(cr);
  for (int i = 0; i < teeth * 2; ++i) {
    // Sixteen arcs of pi/8 each alternate between the full radius and 74% of it, giving eight
    // teeth. Cairo joins each arc to the one before it with a straight flank.
    const double a0 = i * kPi / teeth, a1 = (i + 1) * kPi / teeth;
    const double rr = (i % 2 == 0) ? radius : radius * 0.74;
    cairo_arc(cr, x, y, rr, a0, a1);
  }
  cairo_close_path(cr);
  fillGrown(cr, grow);
}

void magnifier(cairo_t* cr, double grow) {
  line(cr, 19, 19, 26.5, 26.5, 4.2, grow);
  ring(cr, 13.5, 13.5, 8, 3, grow);
}

void magnifierSign(cairo_t* cr, bool plus) {
  // A pale, translucent lens fills the ring before the dark minus is drawn; the vertical bar is
  // added only for plus.
  cairo_set_source_rgba(cr, 0.75, 0.92, 1.0, 0.35);
  cairo_arc(cr, 13.5, 13.5, 6.5, 0, 2 * kPi);
  cairo_fill(cr);
  dark(cr);
  line(cr, 10, 13.5, 17, 13.5, 2, 0);
  if (plus) line(cr, 13.5, 10, 13.5, 17, 2, 0);
}

const Icon kIcons[] = {
    {"def", "default", 1.0, 1.0, 1.0,
     [](cairo_t* cr, double grow) {
       // The arrow's tip sits at the canvas centre (16, 16).
       cairo_move_to(cr, 16, 16);
       cairo_line_to(cr, 16, 29);
       cairo_line_to(cr, 19.2, 25.8);
       cairo_line_to(cr, 22, 31);
       cairo_line_to(cr, 24.5, 29.8);
       cairo_line_to(cr, 21.8, 24.8);
       cairo_line_to(cr, 26, 24.5);
       cairo_close_path(cr);
       fillGrown(cr, grow);
     },
     [](cairo_t*) {}},
    {"look", "look", 1.0, 0.97, 0.88,
     [](cairo_t* cr, double grow) {
       // almond-shaped eye
       cairo_move_to(cr, 3, 16);
       cairo_curve_to(cr, 9, 6.5, 23, 6.5, 29, 16);
       cairo_curve_to(cr, 23, 25.5, 9, 25.5, 3, 16);
       cairo_close_path(cr);
       fillGrown(cr, grow);
     },
     [](cairo_t* cr) {
       // The iris shades from light blue at radius 1 to dark at radius 6, under a dark pupil and a
       // small white glint up and to the right.
       cairo_pattern_t* iris = cairo_pattern_create_radial(16, 16, 1, 16, 16, 6);
       cairo_pattern_add_color_stop_rgb(iris, 0, 0.35, 0.65, 0.85);
       cairo_pattern_add_color_stop_rgb(iris, 1, 0.10, 0.30, 0.50);
       cairo_set_source(cr, iris);
       cairo_arc(cr, 16, 16, 5.6, 0, 2 * kPi);
       cairo_fill(cr);
       cairo_pattern_destroy(iris);
       dark(cr);
       cairo_arc(cr, 16, 16, 2.4, 0, 2 * kPi);
       cairo_fill(cr);
       cairo_set_source_rgb(cr, 1, 1, 1);
       cairo_arc(cr, 17.6, 14.3, 1.1, 0, 2 * kPi);
       cairo_fill(cr);
     }},
    {"zone", "zone", 1.0, 0.88, 0.45,
     [](cairo_t* cr, double grow) {
       // a four-pointed spark: something here can be used
       cairo_move_to(cr, 16, 2.5);
       // Each curve pulls towards the centre, so the four points at 2.5 and 29.5 are joined by
       // concave sides.
       cairo_curve_to(cr, 17, 12, 20, 15, 29.5, 16);
       cairo_curve_to(cr, 20, 17, 17, 20, 16, 29.5);
       cairo_curve_to(cr, 15, 20, 12, 17, 2.5, 16);
       cairo_curve_to(cr, 12, 15, 15, 12, 16, 2.5);
       cairo_close_path(cr);
       fillGrown(cr, grow);
     },
     [](cairo_t* cr) {
       cairo_set_source_rgb(cr, 1, 1, 0.9);
       cairo_arc(cr, 16, 16, 2.2, 0, 2 * kPi);
       cairo_fill(cr);
     }},
    {"talk", "talk", 0.93, 0.97, 1.0,
     [](cairo_t* cr, double grow) {
       // Bubble and tail are two subpaths of one path, filled and grown together by a single
       // fillGrown call.
       paint::RoundedRect(cr, 3, 5, 26, 17, 6);
       cairo_move_to(cr, 9, 20);
       cairo_line_to(cr, 7, 28);
       cairo_line_to(cr, 16, 20.5);
       cairo_close_path(cr);
       fillGrown(cr, grow);
     },
     [](cairo_t* cr) {
       dark(cr);
       for (int i = 0; i < 3; ++i) {
         cairo_arc(cr, 10 + i * 6, 13.5, 1.7, 0, 2 * kPi);
         cairo_fill(cr);
       }
     }},
    {"read", "read", 1.0, 0.95, 0.82,
     [](cairo_t* cr, double grow) {
       // an open book seen from above
       cairo_move_to(cr, 16, 9);
       cairo_curve_to(cr, 12, 6.5, 7, 6.5, 2.5, 8);
       cairo_line_to(cr, 2.5, 24);
       cairo_curve_to(cr, 7, 22.5, 12, 22.5, 16, 25);
       cairo_curve_to(cr, 20, 22.5, 25, 22.5, 29.5, 24);
       cairo_line_to(cr, 29.5, 8);
       cairo_curve_to(cr, 25, 6.5, 20, 6.5, 16, 9);
       cairo_close_path(cr);
       fillGrown(cr, grow);
     },
     [](cairo_t* cr) {
       dark(cr);
       cairo_set_line_width(cr, 1.2);
       cairo_move_to(cr, 16, 9.5);
       cairo_line_to(cr, 16, 24.5);
       cairo_stroke(cr);
       cairo_set_line_width(cr, 0.8);
       // Four text lines on each page; each is a separate subpath, and all are stroked at once
       // after the loop.
       for (int i = 0; i < 4; ++i) {
         const double y = 11.5 + i * 3;
         cairo_move_to(cr, 5, y);
         cairo_line_to(cr, 13.5, y + 0.6);
         cairo_move_to(cr, 18.5, y + 0.6);
         cairo_line_to(cr, 27, y);
       }
       cairo_stroke(cr);
     }},
    {"hand", "hand", 1.0, 0.92, 0.80, [](cairo_t* cr, double grow) { hand(cr, grow, 0); },
     [](cairo_t* cr) { handDetails(cr, 0); }},
    {"take", "take", 1.0, 0.90, 0.70, [](cairo_t* cr, double grow) { hand(cr, grow, 1); },
     [](cairo_t* cr) {
       handDetails(cr, 1);
       // little arrows closing in: grab
       cairo_set_source_rgb(cr, 1.0, 0.85, 0.3);
       line(cr, 3, 4, 7, 8, 1.6, 0);
       line(cr, 29, 4, 25, 8, 1.6, 0);
     }},
    {"use", "use", 0.90, 1.0, 0.85, [](cairo_t* cr, double grow) { cog(cr, 16, 16, 12, grow); },
     [](cairo_t* cr) {
       dark(cr);
       cairo_arc(cr, 16, 16, 4, 0, 2 * kPi);
       cairo_fill(cr);
     }},
    {"useon", "use on", 0.80, 1.0, 0.75,
     [](cairo_t* cr, double grow) {
       // ring strokes the ring at once, then the cog is filled inside it; both grow during the
       // outline pass.
       ring(cr, 16, 16, 12.5, 2.4, grow);
       cog(cr, 16, 16, 8, grow);
     },
     [](cairo_t* cr) {
       dark(cr);
       cairo_arc(cr, 16, 16, 2.6, 0, 2 * kPi);
       cairo_fill(cr);
       cairo_set_source_rgb(cr, 0.85, 1.0, 0.8);
       // Four short ticks run from radius 12.5 to 15 at 0, 90, 180 and 270 degrees, sticking out
       // of the ring.
       for (int i = 0; i < 4; ++i) {
         const double a = i * kPi / 2;
         line(cr, 16 + 12.5 * std::cos(a), 16 + 12.5 * std::sin(a), 16 + 15 * std::cos(a),
              16 + 15 * std::sin(a), 1.6, 0);
       }
     }},
    {"zoomin", "zoom in", 0.85, 0.95, 1.0, [](cairo_t* cr, double grow) { magnifier(cr, grow); },
     [](cairo_t* cr) { magnifierSign(cr, true); }},
    {"zoomout", "zoom out", 0.85, 0.95, 1.0, [](cairo_t* cr, double grow) { magnifier(cr, grow); },
     [](cairo_t* cr) { magnifierSign(cr, false); }},
    {"exit", "exit", 0.80, 1.0, 0.80,
     [](cairo_t* cr, double grow) {
       // a door frame with an arrow leaving through it
       cairo_rectangle(cr, 4, 4, 14, 24);
       // The door frame is filled first, so the arrow's fill and outline lie over it.
       fillGrown(cr, grow);
       cairo_move_to(cr, 12, 12.5);
       cairo_line_to(cr, 21, 12.5);
       cairo_line_to(cr, 21, 7.5);
       cairo_line_to(cr, 30, 16);
       cairo_line_to(cr, 21, 24.5);
       cairo_line_to(cr, 21, 19.5);
       cairo_line_to(cr, 12, 19.5);
       cairo_close_path(cr);
       fillGrown(cr, grow);
     },
     [](cairo_t* cr) {
       // A dark doorway sits inside the frame. The lighter arrow on top is slightly thinner than
       // the body's (bar 13.5–18.5 against 12.5–19.5), so the body's edge shows around it.
       cairo_set_source_rgb(cr, 0.15, 0.22, 0.15);
       cairo_rectangle(cr, 6.5, 6.5, 9, 19);
       cairo_fill(cr);
       cairo_set_source_rgb(cr, 0.8, 1.0, 0.8);
       cairo_move_to(cr, 10, 13.5);
       cairo_line_to(cr, 21.8, 13.5);
       cairo_line_to(cr, 21.8, 9.6);
       cairo_line_to(cr, 28.4, 16);
       cairo_line_to(cr, 21.8, 22.4);
       cairo_line_to(cr, 21.8, 18.5);
       cairo_line_to(cr, 10, 18.5);
       cairo_close_path(cr);
       cairo_fill(cr);
     }},
};

void drawIcon(Canvas& canvas, const Icon& icon) {
  cairo_t* cr = canvas.Cr();
  // The shadow uses the body grown by 1.5, slightly wider than the 1.4 outline, so it reaches past
  // the outline.
  paint::SoftShadow(
      canvas, [&](cairo_t* c) { icon.body(c, 1.5); }, 3, 1, 1.5, 0, 0, 0, 0.55);
  dark(cr);
  icon.body(cr, 1.4);
  // Lit from the top: the body's colour at y 3 fades to 72% of it at y 29, so white ends as 0.72
  // grey.
  cairo_pattern_t* light = cairo_pattern_create_linear(0, 3, 0, 29);
  cairo_pattern_add_color_stop_rgb(light, 0, icon.r, icon.g, icon.b);
  cairo_pattern_add_color_stop_rgb(light, 1, icon.r * 0.72, icon.g * 0.72, icon.b * 0.72);
  cairo_set_source(cr, light);
  icon.body(cr, 0);
  cairo_pattern_destroy(light);
  icon.details(cr);
}

}  // namespace

Result<Made> MakeCursors(const std::filesystem::path& dataDir) {
  Made made;
  for (const Icon& icon : kIcons) {
    Canvas canvas(kSize, kSize);
    drawIcon(canvas, icon);
    const std::filesystem::path rel = kPictureDir / "cursors" / (std::string(icon.name) + ".png");
    // The first write failure stops the loop and returns; cursors already written stay on disk.
    if (Error err = canvas.WritePng(dataDir / rel)) return std::unexpected(err);
    // Labels get a "cursor " prefix, as in "cursor zoom in".
    made.push_back({std::string("cursor ") + icon.label, rel});
  }
  return made;
}

}  // namespace talvinor::content

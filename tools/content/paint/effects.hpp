#pragma once

#include <cairo.h>

#include <functional>

#include "content/paint/canvas.hpp"

namespace talvinor::content::paint {

// Blurs the canvas in place (three box passes, close to a gaussian of about `radius`).
void Blur(Canvas& canvas, int radius);

// Paints a soft shadow or glow of whatever `shape` draws: the shape is drawn opaque into a
// scratch canvas, blurred, and laid on `cr` in the colour (r, g, b, a), moved by (dx, dy).
void SoftShadow(Canvas& target, const std::function<void(cairo_t*)>& shape, int radius, double dx,
                double dy, double r, double g, double b, double a);

// Multiplies the canvas' colours by a fractal noise (1 - strength .. 1), for grain.
void Grain(Canvas& canvas, double scale, double strength, unsigned seed);

// Adds a rounded rectangle to the current path.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

// Sets a vertical linear gradient from the colour at the top to the colour at the bottom.
void VerticalGradient(cairo_t* cr, double y0, double y1, double r0, double g0, double b0, double r1,
                      double g1, double b1);

}  // namespace talvinor::content::paint

#pragma once

#include <cairo.h>

namespace talvinor::content {

// Adds to the path the holes of a square carpet fractal (each square split in nine, the
// middle one cut out, down to `depth` levels) over the square at (x, y) of side `size`.
// Filled with the even-odd rule over the square itself, it draws the carpet.
void CarpetHoles(cairo_t* cr, double x, double y, double size, int depth);

}  // namespace talvinor::content

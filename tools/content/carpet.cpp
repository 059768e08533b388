/*
 * Adds each square's centre ninth as a rectangle, then recurses into the other eight; depth 2 adds
 * 1 + 8 = 9 holes, depth 0 adds none.
 */
#include "content/carpet.hpp"

namespace talvinor::content {

void CarpetHoles(cairo_t* cr, double x, double y, double size, int depth) {
  if (depth <= 0) return;
  const double third = size / 3;
  cairo_rectangle(cr, x + third, y + third, third, third);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (i == 1 && j == 1) continue;
      CarpetHoles(cr, x + i * third, y + j * third, third, depth - 1);
    }
  }
}

}  // namespace talvinor::content

/*
 * Sample points of a shape, as BoxPoints makes them, are projected into panorama texel space or
 * into a perspective view, and the extent of their projections becomes rectangles; Centred, Grown
 * and Clipped adjust those, and ZoneText, PieceText and WriteText turn them into text files.
 */
#include "content/scene/bounds.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "content/scene/panorama.hpp"

namespace talvinor::content::scene {

std::vector<Vec3> BoxPoints(Vec3 centre, Vec3 half, int n) {
  std::vector<Vec3> points;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f})
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
          // Needs n ≥ 2: a and b step evenly from -1 to 1, so n = 9 gives 6 × 81 = 486 points,
          // with edges repeated on adjacent faces.
          const float a = 2.0f * i / (n - 1) - 1, b = 2.0f * j / (n - 1) - 1;
          const Vec3 unit = axis == 0   ? Vec3{side, a, b}
                            : axis == 1 ? Vec3{a, side, b}
                                        : Vec3{a, b, side};
          points.push_back(centre + unit * half);
        }
  return points;
}

std::vector<Rect> PanoramaArea(const std::vector<Vec3>& points, Vec3 eye) {
  if (points.empty()) return {};
  Vec3 mean;
  for (const Vec3& p : points) mean += (p - eye) / float(points.size());
  const double uc = TexelOf(mean).u;
  double lo = 1e9, hi = -1e9, top = 1e9, bottom = -1e9;
  for (const Vec3& p : points) {
    const TexelPoint t = TexelOf(p - eye);
    // Unwraps each u into the band of width W centred on the mean's u: for W = 4096, uc = 10 and
    // t.u = 4090, fmod(10224, 4096) − 2048 = −16, so the point sits at u = −6.
    double du = std::fmod(t.u - uc + 1.5 * kPanWidth, double(kPanWidth)) - kPanWidth / 2.0;
    lo = std::min(lo, uc + du);
    hi = std::max(hi, uc + du);
    top = std::min(top, t.v);
    bottom = std::max(bottom, t.v);
  }
  int x0 = int(std::floor(lo)), x1 = int(std::ceil(hi));
  const int y0 = std::max(0, int(std::floor(top))),
            y1 = std::min(kPanHeight, int(std::ceil(bottom)));
  if (x1 - x0 >= kPanWidth) return {{0, y0, kPanWidth, y1 - y0}};
  // Moves the span so that x0 lies in [0, W): in the example x0 = −6 becomes 4090, and an x1 of 20
  // becomes 4116, past the seam, so two rectangles come back.
  if (x0 < 0) x0 += kPanWidth, x1 += kPanWidth;
  if (x0 >= kPanWidth) x0 -= kPanWidth, x1 -= kPanWidth;
  if (x1 <= kPanWidth) return {{x0, y0, x1 - x0, y1 - y0}};
  return {{x0, y0, kPanWidth - x0, y1 - y0}, {0, y0, x1 - kPanWidth, y1 - y0}};
}

Rect ViewArea(const std::vector<Vec3>& points, const View& view, int width, int height) {
  const Vec3 f = Normalize(view.forward);
  const Vec3 right = Normalize(Cross(f, view.up));
  const Vec3 up = Cross(right, f);
  // k is the size of one pixel at unit depth, so fovDeg spans the view's width.
  const double k = 2 * std::tan(view.fovDeg * 3.14159265358979 / 360) / width;
  double lo = 1e9, hi = -1e9, top = 1e9, bottom = -1e9;
  for (const Vec3& p : points) {
    const Vec3 d = p - view.eye;
    const double depth = Dot(d, f);
    // Points behind or on the eye's plane are skipped; if none is left, the clamps turn the
    // untouched ±1e9 bounds into an empty rectangle at (width, height).
    if (depth <= 1e-6) continue;
    const double px = width * 0.5 + Dot(d, right) / depth / k;
    const double py = height * 0.5 - Dot(d, up) / depth / k;
    lo = std::min(lo, px), hi = std::max(hi, px);
    top = std::min(top, py), bottom = std::max(bottom, py);
  }
  const int x0 = std::clamp(int(std::floor(lo)), 0, width),
            x1 = std::clamp(int(std::ceil(hi)), 0, width);
  const int y0 = std::clamp(int(std::floor(top)), 0, height),
            y1 = std::clamp(int(std::ceil(bottom)), 0, height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Rect Centred(Rect r, int width, int height) {
  // Halving by shift rounds down for odd sizes: a picture 1281 wide is offset by 640.
  return {r.x - (width >> 1), r.y - (height >> 1), r.w, r.h};
}

Rect Grown(Rect r, int m) { return {r.x - m, r.y - m, r.w + 2 * m, r.h + 2 * m}; }

Rect Clipped(Rect r, Rect bounds) {
  const int x0 = std::max(r.x, bounds.x), y0 = std::max(r.y, bounds.y);
  const int x1 = std::min(r.x + r.w, bounds.x + bounds.w),
            y1 = std::min(r.y + r.h, bounds.y + bounds.h);
  // Without overlap the width or height comes out 0 rather than negative.
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

std::string ZoneText(const std::vector<Rect>& rects) {
  std::string text;
  for (const Rect& r : rects)
    text += std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.w) + " " +
            std::to_string(r.h) + "\n";
  return text;
}

std::string PieceText(int x, int y) { return std::to_string(x) + " " + std::to_string(y) + "\n"; }

Error WriteText(const std::filesystem::path& path, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return Error("Cannot create folder " + path.parent_path().string() + ": " + ec.message());
  std::ofstream file(path, std::ios::binary);
  file << text;
  // A failed open leaves the stream failed too, so this check also reports it.
  if (!file) return Error("Cannot write " + path.string());
  return {};
}

}  // namespace talvinor::content::scene

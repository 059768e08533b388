/*
 * Turns a shader into pictures: the panorama and the perspective view each describe their pixels
 * as a Sampler and share one adaptive renderer. renderRegion first shades one centre sample per
 * pixel of the region plus a one-pixel border. It then replaces pixels that differ visibly from a
 * neighbour with the mean of four subsamples. The panorama's sampler thins samples across rows
 * where texels crowd together near the poles, and those interpolated rows are never refined.
 */
#include "content/scene/render.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "content/parallel.hpp"
#include "content/scene/panorama.hpp"

namespace talvinor::content::scene {

namespace {

// How a picture's pixels map to rays.
struct Sampler {
  std::function<Ray(double px, double py)> rayAt;
  int width;
  int height;
  // 1 gives every column its own ray; larger steps are filled by interpolation and skip the
  // refinement pass.
  std::function<int(int row)> columnStep;  // sample every k-th column of this row
};

// A perceptual difference of two linear colours, enough to decide where edges are.
float difference(Vec3 a, Vec3 b) {
  // Square roots stand in for a display curve, so a step in dark colours counts more than the same
  // step in bright ones.
  auto p = [](Vec3 c) {
    return Vec3{std::sqrt(std::max(c.x, 0.0f)), std::sqrt(std::max(c.y, 0.0f)),
                std::sqrt(std::max(c.z, 0.0f))};
  };
  return MaxComponent(Abs(p(a) - p(b)));
}

// Compared, in that square-root scale, with the largest channel difference.
constexpr float kEdgeDifference = 0.035f;

Picture renderRegion(const Sampler& s, const Shader& shade, Rect r) {
  // Centre samples of the region with a one-pixel border.
  const int gw = r.w + 2, gh = r.h + 2;
  std::vector<Vec3> grid(static_cast<size_t>(gw) * gh);
  ParallelFor(gh, [&](int gr) {
    // Border rows above the top or below the bottom repeat the edge row; border columns are not
    // clamped, so the panorama's rays wrap around and a view's rays carry on past its edge.
    const int py = std::clamp(r.y - 1 + gr, 0, s.height - 1);
    const int k = s.columnStep(py);
    Vec3* out = &grid[static_cast<size_t>(gr) * gw];
    if (k == 1) {
      for (int j = 0; j < gw; ++j) out[j] = shade(s.rayAt(r.x - 1 + j + 0.5, py + 0.5));
      return;
    }
    // Sparse samples at multiples of k, then linear interpolation between them.
    const int first = int(std::floor(double(r.x - 1) / k)),
              last = int(std::floor(double(r.x + r.w) / k)) + 1;
    std::vector<Vec3> sparse(static_cast<size_t>(last - first + 1));
    for (int i = first; i <= last; ++i)
      sparse[i - first] = shade(s.rayAt(double(i) * k + 0.5, py + 0.5));
    for (int j = 0; j < gw; ++j) {
      const int px = r.x - 1 + j;
      // Pixel 5 gets i = 1 and f = 0.25, a quarter of the way from column 4's sample to column
      // 8's; the last pixel, r.x + r.w = 10, gets i = 2, so i + 1 stays within last.
      const int i = int(std::floor(double(px) / k));
      const float f = float(px - i * k) / k;
      out[j] = Mix(sparse[i - first], sparse[i + 1 - first], f);
    }
  });
  // Four samples per pixel where the pixel stands out from a neighbour.
  Picture pic(r.w, r.h);
  ParallelFor(r.h, [&](int row) {
    const int py = r.y + row;
    const bool refine = s.columnStep(py) == 1;
    for (int col = 0; col < r.w; ++col) {
      const size_t at = static_cast<size_t>(row + 1) * gw + col + 1;
      const Vec3 c = grid[at];
      // Thanks to the border, every pixel of the region has four neighbours in the grid, edge
      // pixels included.
      const float d =
          std::max(std::max(difference(c, grid[at - 1]), difference(c, grid[at + 1])),
                   std::max(difference(c, grid[at - gw]), difference(c, grid[at + gw])));
      if (!refine || d < kEdgeDifference) {
        pic.At(col, row) = c;
        continue;
      }
      // The four subsamples sit at quarter offsets and replace the centre sample rather than being
      // averaged with it.
      const double px = r.x + col;
      Vec3 sum;
      for (double oy : {0.25, 0.75})
        for (double ox : {0.25, 0.75}) sum += shade(s.rayAt(px + ox, py + oy));
      pic.At(col, row) = sum * 0.25f;
    }
  });
  return pic;
}

}  // namespace

Picture RenderPanorama(const Shader& shade, Vec3 eye, Rect region) {
  Sampler s{[eye](double u, double v) {
              return Ray{eye, DirectionAt(u, v)};
            },
            kPanWidth, kPanHeight,
            [](int row) {
              // A row at latitude lat is stretched 1/cos(lat) times across; the floor of 1e-6
              // keeps that finite.
              const double lat = (90.0 - (row + 0.5) * 180.0 / kPanHeight) * std::numbers::pi / 180;
              const double stretch = 1.0 / std::max(std::cos(lat), 1e-6);
              // k doubles while 2k <= 0.75 × stretch, up to 32: stretch 1 at the equator gives 1,
              // and stretch 4 gives 2, since 4 > 3.
              int k = 1;
              while (k < 32 && 2.0 * k <= stretch * 0.75) k *= 2;
              return k;
            }};
  return renderRegion(s, shade, region);
}

Ray ViewRay(const View& view, int width, int height, double px, double py) {
  const Vec3 f = Normalize(view.forward);
  const Vec3 right = Normalize(Cross(f, view.up));
  // up is rebuilt from right and f, so view.up does not have to be perpendicular to forward.
  const Vec3 up = Cross(right, f);
  // k is the width of one pixel on an image plane one unit ahead: fovDeg 90 and width 100 give k =
  // 0.02, so px = 100 lies 1 unit to the right, 45 degrees off centre.
  const double k = 2 * std::tan(view.fovDeg * std::numbers::pi / 360) / width;
  // py grows downwards, hence the minus; the same k across and down keeps pixels square.
  const Vec3 d = f + right * float((px - width * 0.5) * k) + up * float(-(py - height * 0.5) * k);
  return {view.eye, Normalize(d)};
}

Picture RenderView(const Shader& shade, const View& view, int width, int height, Rect region) {
  // Every row has column step 1, so any pixel of a view may be refined.
  Sampler s{[&](double px, double py) { return ViewRay(view, width, height, px, py); }, width,
            height, [](int) { return 1; }};
  return renderRegion(s, shade, region);
}

}  // namespace talvinor::content::scene

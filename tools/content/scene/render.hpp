#pragma once

#include <functional>

#include "content/scene/picture.hpp"
#include "content/scene/vec.hpp"

namespace talvinor::content::scene {

// The linear colour seen along a ray.
using Shader = std::function<Vec3(const Ray&)>;

// A rectangle of pixels or texels: x and y of its top-left corner, width and height.
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

// A perspective camera; fovDeg is the horizontal field of view.
struct View {
  Vec3 eye;
  Vec3 forward{1, 0, 0};
  Vec3 up{0, 0, 1};
  float fovDeg = 60;
};

// Renders the part `region` of the panorama seen from `eye` (texel coordinates; the region
// may reach past column 4095 and then wraps). One sample per texel, four more where a texel
// differs from its neighbours; rows near the poles, where texels shrink, are sampled more
// sparsely across and interpolated.
Picture RenderPanorama(const Shader& shade, Vec3 eye, Rect region);
// Renders the part `region` of a width x height picture seen through `view`.
Picture RenderView(const Shader& shade, const View& view, int width, int height, Rect region);
// The ray through a pixel position of a width x height view.
Ray ViewRay(const View& view, int width, int height, double px, double py);

}  // namespace talvinor::content::scene

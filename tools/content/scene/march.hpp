#pragma once

#include <cmath>
#include <cstdint>

#include "content/scene/vec.hpp"

// Sphere tracing of signed distance fields, with the few shading terms every scene uses.
// The helpers are templates so that a scene's distance function is inlined into the loop.
namespace talvinor::content::scene {

struct Hit {
  bool hit = false;
  float t = 0;
  bool spent = false;  // the step budget ran out before the ray met a surface or got away
};

// Marches from o along d until the surface is closer than a small fraction of the distance
// travelled, the ray passes tmax, or the step budget is spent. A hit then steps on to the
// surface itself: where the march stopped short varies from pixel to pixel, and a texture
// read there would ripple with it. A ray that only passes close by an edge draws away from it
// again as it steps on, and goes on past it: taken for a hit out there, it showed the edge's
// colour lit as nothing is, a light fringe along the silhouette. A ray that spends its budget
// still close to a surface is grazing it (the corner where an object meets the floor): it
// counts as a hit there, not as a ray that got away to the sky.
template <class Sdf>
Hit March(const Sdf& sdf, Vec3 o, Vec3 d, float tmin, float tmax, int steps) {
  float t = tmin, h = tmax;
  for (int i = 0; i < steps && t < tmax; ++i) {
    h = sdf(o + d * t);
    if (h < 0.0008f * t + 0.0005f) {
      // Each step closes only part of the gap when the ray meets the surface at a slant.
      for (int k = 0; k < 8 && h > 1e-5f; ++k) h = sdf(o + d * (t += h));
      if (h < 0.0008f * t + 0.0005f) return {true, t};
    }
    t += h;
  }
  return {t < tmax && h < 0.02f * t + 0.01f, t, t < tmax};
}

// The surface normal from four samples around p (a tetrahedron).
template <class Sdf>
Vec3 Normal(const Sdf& sdf, Vec3 p, float e = 0.002f) {
  const Vec3 a{1, -1, -1}, b{-1, -1, 1}, c{-1, 1, -1}, d{1, 1, 1};
  return Normalize(a * sdf(p + a * e) + b * sdf(p + b * e) + c * sdf(p + c * e) +
                   d * sdf(p + d * e));
}

// How much of a light in direction l reaches p: 0 in full shadow, 1 in the open; the
// penumbra widens with 1 / k. A ray that spends its steps still creeping along a surface
// counts as shadowed: counted as lit it would leave bright streaks beside whatever it crept
// along.
template <class Sdf>
float SoftShadow(const Sdf& sdf, Vec3 p, Vec3 l, float tmax, int steps, float k) {
  float light = 1, t = 0.02f, h = tmax;
  for (int i = 0; i < steps && t < tmax; ++i) {
    h = sdf(p + l * t);
    if (h < 0.0005f) return 0;
    light = std::min(light, k * h / t);
    if (light < 0.01f) return 0;  // it can only get darker, and this dark shows as black
    t += std::clamp(h, 0.02f, 0.6f * tmax / steps + 0.2f);
  }
  return t < tmax && h < 0.05f ? 0 : Smoothstep(0, 1, light);
}

// Ambient occlusion from five samples along the normal; scale is the reach.
template <class Sdf>
float Occlusion(const Sdf& sdf, Vec3 p, Vec3 n, float scale) {
  float occ = 0, weight = 1;
  for (int i = 1; i <= 5; ++i) {
    const float h = scale * i / 5.0f;
    occ += weight * (h - sdf(p + n * h));
    weight *= 0.6f;
  }
  return Clamp01(1 - 1.6f * occ / scale);
}

// Shape primitives.
inline float SdBox(Vec3 p, Vec3 half) {
  const Vec3 q = Abs(p) - half;
  return Length(Max(q, 0)) + std::min(MaxComponent(q), 0.0f);
}
inline float SdSphere(Vec3 p, float r) { return Length(p) - r; }
// A vertical capsule from z = 0 to z = height.
inline float SdCapsuleZ(Vec3 p, float height, float r) {
  p.z -= std::clamp(p.z, 0.0f, height);
  return Length(p) - r;
}
// A rod of radius r round the segment from a to b, rounded at both ends.
inline float SdSegment(Vec3 p, Vec3 a, Vec3 b, float r) {
  const Vec3 ab = b - a, ap = p - a;
  return Length(ap - ab * Clamp01(Dot(ap, ab) / Dot(ab, ab))) - r;
}
// A vertical cylinder centred at the origin, of radius r and half height hh.
inline float SdCylinderZ(Vec3 p, float r, float hh) {
  const float dx = std::sqrt(p.x * p.x + p.y * p.y) - r, dz = std::fabs(p.z) - hh;
  return std::min(std::max(dx, dz), 0.0f) + std::sqrt(std::max(dx, 0.0f) * std::max(dx, 0.0f) +
                                                      std::max(dz, 0.0f) * std::max(dz, 0.0f));
}
// A torus around the z axis.
inline float SdTorusZ(Vec3 p, float major, float minor) {
  const float q = std::sqrt(p.x * p.x + p.y * p.y) - major;
  return std::sqrt(q * q + p.z * p.z) - minor;
}
// An ellipsoid (approximate distance, good for marching).
inline float SdEllipsoid(Vec3 p, Vec3 r) {
  const float k0 = Length(Vec3{p.x / r.x, p.y / r.y, p.z / r.z});
  const float k1 = Length(Vec3{p.x / (r.x * r.x), p.y / (r.y * r.y), p.z / (r.z * r.z)});
  return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(r.x, std::min(r.y, r.z));
}
// Union with a smooth seam of width k.
inline float SmoothMin(float a, float b, float k) {
  const float h = Clamp01(0.5f + 0.5f * (b - a) / k);
  return b + (a - b) * h - k * h * (1 - h);
}
// Rotation about the z axis.
inline Vec3 RotateZ(Vec3 p, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {c * p.x - s * p.y, s * p.x + c * p.y, p.z};
}

// Seeded 3D value noise in [0, 1) and its fractal sum, for procedural materials.
float Hash3(int x, int y, int z, std::uint32_t seed);
float Noise3(Vec3 p, std::uint32_t seed);
float Fbm3(Vec3 p, int octaves, std::uint32_t seed);

}  // namespace talvinor::content::scene

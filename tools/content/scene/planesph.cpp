#include <array>
#include <cmath>

#include "content/scene/march.hpp"
#include "content/scene/scenes_internal.hpp"
#include "content/scene/sky.hpp"

// The bare location: an endless chequered plane under a clear sky, with spheres of
// different sizes and materials standing around the viewer.
namespace talvinor::content::scene {

namespace {

constexpr float kGround = -1.6f;

struct Ball {
  Vec3 centre;
  float radius;
  Vec3 colour;
  float mirror;  // 0 matte .. 1 mirror
};

const std::array<Ball, 9> kBalls = {{
    {{6, 0, kGround + 1.5f}, 1.5f, Rgb(200, 40, 40), 0.05f},
    {{3.5f, 4.5f, kGround + 0.8f}, 0.8f, Rgb(240, 200, 60), 0.05f},
    {{-2, 6, kGround + 2.2f}, 2.2f, Rgb(230, 230, 235), 0.9f},
    {{-7, 1, kGround + 1.2f}, 1.2f, Rgb(50, 120, 220), 0.1f},
    {{-4, -5, kGround + 1.6f}, 1.6f, Rgb(60, 180, 90), 0.1f},
    {{2.5f, -5.5f, kGround + 1.0f}, 1.0f, Rgb(230, 230, 235), 0.9f},
    {{7, -6, kGround + 2.5f}, 2.5f, Rgb(160, 70, 190), 0.1f},
    {{12, 10, kGround + 3.5f}, 3.5f, Rgb(240, 140, 40), 0.1f},
    {{-14, -9, kGround + 4.0f}, 4.0f, Rgb(230, 230, 235), 0.8f},
}};
constexpr float kTop = kGround + 8.0f;

float ballsDistance(Vec3 p, int* which) {
  float d = 1e9f;
  for (int i = 0; i < int(kBalls.size()); ++i) {
    const float b = SdSphere(p - kBalls[i].centre, kBalls[i].radius);
    if (b < d) d = b, *which = i;
  }
  return d;
}

float distance(Vec3 p) {
  int which = 0;
  return std::min(ballsDistance(p, &which), p.z - kGround);
}

const Sky kSky{Rgb(70, 120, 210),       Rgb(190, 210, 235),
               Rgb(150, 150, 150),      Normalize(Vec3{-0.5f, 0.6f, 0.55f}),
               Vec3{1.0f, 0.9f, 0.75f}, 0.35f};

Vec3 trace(Ray ray, int bounces);

// Colour of the surface at p with normal n, seen along d.
Vec3 surface(Vec3 p, Vec3 n, Vec3 d, int bounces) {
  int which = -1;
  const bool onBall = ballsDistance(p, &which) < p.z - kGround;
  Vec3 albedo;
  float mirror = 0;
  if (onBall) {
    albedo = kBalls[which].colour;
    mirror = kBalls[which].mirror;
  } else {
    // Squares of 2, their sides off the line behind the viewer, where a side would part the
    // panorama's last column from its first.
    const bool dark = (int(std::floor(p.x * 0.5f)) + int(std::floor(p.y * 0.5f + 0.5f))) & 1;
    const float vein = Fbm3(p * 1.3f, 4, 5);
    albedo = (dark ? Rgb(60, 62, 70) : Rgb(225, 220, 205)) * (0.85f + 0.3f * vein);
    mirror = 0.05f;
  }
  const float sun = std::max(Dot(n, kSky.sunDir), 0.0f);
  const float shadow = sun > 0 ? SoftShadow(distance, p + n * 0.01f, kSky.sunDir, 20, 40, 10) : 0;
  const float ao = Occlusion(distance, p, n, 0.8f);
  Vec3 colour = albedo * (kSky.sunColour * (2.2f * sun * shadow) + kSky(n) * (0.6f * ao));
  const Vec3 r = d - n * (2 * Dot(d, n));
  if (mirror > 0 && bounces > 0) {
    const float fresnel =
        mirror + (1 - mirror) * std::pow(1 - std::max(Dot(-d, n), 0.0f), 5.0f) * 0.25f;
    colour = Mix(colour, trace({p + n * 0.01f, r}, bounces - 1), fresnel);
  }
  const Vec3 h = Normalize(kSky.sunDir - d);
  colour += kSky.sunColour *
            (std::pow(std::max(Dot(n, h), 0.0f), 60.0f) * shadow * (onBall ? 1.5f : 0.3f));
  return colour;
}

Hit march(const Ray& ray) {
  // Above the tallest ball a rising ray meets nothing but sky.
  float tmax = 400;
  if (ray.dir.z > 0) tmax = std::min(tmax, std::max(0.0f, (kTop - ray.origin.z) / ray.dir.z));
  return March(distance, ray.origin, ray.dir, 0.0f, tmax, 160);
}

Vec3 trace(Ray ray, int bounces) {
  const Hit hit = march(ray);
  if (!hit.hit) return kSky(ray.dir);
  const Vec3 p = ray.origin + ray.dir * hit.t;
  return Fog(surface(p, Normal(distance, p), ray.dir, bounces), kSky.horizon, hit.t, 0.012f);
}

}  // namespace

std::vector<Shape> PlaneSpheresShapes() {
  return {{"plane and spheres", distance, march, [](const Ray& r) { return trace(r, 1); }, {}}};
}

Error MakePlaneSpheres(const Output& out) {
  const Picture pan = RenderPanorama([](const Ray& r) { return trace(r, 1); }, {}, FullPanorama());
  return out.Picture(pan, "animages/planesph/planesph.webp");
}

}  // namespace talvinor::content::scene

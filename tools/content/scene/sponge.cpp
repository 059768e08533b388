#include <cmath>
#include <memory>
#include <numbers>

#include "content/scene/bounds.hpp"
#include "content/scene/march.hpp"
#include "content/scene/panorama.hpp"
#include "content/scene/scenes_internal.hpp"
#include "content/scene/sky.hpp"

// The start of the story: a round stone floor floating in the hollow heart of a vast
// Menger sponge, its tunnels open to a violet evening sky. On the floor stand the colour
// well, an easel with a painting of the town square, and a rock with the mouth of a cave.
namespace talvinor::content::scene {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr float kHalf = 27;  // half the sponge's edge
constexpr float kFloor = -1.6f;

const Sky kSky{Rgb(70, 40, 150),       Rgb(250, 160, 120),
               Rgb(90, 50, 120),       Normalize(Vec3{-0.55f, 0.35f, 0.45f}),
               Vec3{1.0f, 0.8f, 0.6f}, 0.45f,
               Rgb(255, 200, 210)};

// Where things stand on the floor, by yaw and distance from the viewer.
Vec3 onFloor(float yawDeg, float distance, float height) {
  const Vec3 d = DirectionOfOrient(yawDeg, 0);
  return {d.x * distance, d.y * distance, kFloor + height};
}
const Vec3 kWell = onFloor(20, 3.3f, 0);
const Vec3 kEasel = onFloor(155, 2.4f, 0);
const Vec3 kRock = onFloor(-30, 5.2f, 0);

float menger(Vec3 p) {
  float d = SdBox(p, {kHalf, kHalf, kHalf});
  float h = kHalf;
  Vec3 q = p;
  for (int level = 0; level < 4; ++level) {
    const Vec3 a = Abs(q);
    const float cross =
        std::min(std::max(a.x, a.y), std::min(std::max(a.y, a.z), std::max(a.z, a.x)));
    d = std::max(d, h / 3 - cross);
    const float cell = 2 * h / 3;
    q = q - Vec3{std::round(q.x / cell), std::round(q.y / cell), std::round(q.z / cell)} * cell;
    h /= 3;
  }
  return d;
}

float platform(Vec3 p) {
  const float top = SdCylinderZ(p - Vec3{0, 0, kFloor - 0.3f}, 6.5f, 0.3f);
  const float under = SdEllipsoid(p - Vec3{0, 0, kFloor - 0.6f}, {6.3f, 6.3f, 3.0f});
  return std::min(top, std::max(under, p.z - kFloor + 0.5f));
}

float well(Vec3 p) {
  const Vec3 q = p - kWell;
  const float rim = SdTorusZ(q - Vec3{0, 0, 0.45f}, 1.0f, 0.16f);
  const float wall = std::max(SdCylinderZ(q - Vec3{0, 0, 0.22f}, 1.1f, 0.22f),
                              0.92f - std::sqrt(q.x * q.x + q.y * q.y));
  return std::min(rim, wall);
}
float wellSurface(Vec3 p) { return SdCylinderZ(p - kWell - Vec3{0, 0, 0.34f}, 0.95f, 0.02f); }

// The easel stands on three legs: two in front, leaning back a little, that meet above the
// canvas, and one behind. The canvas rests on a ledge across the front legs, upright as
// paintings stand, its face turned to the viewer.
constexpr float kLean = 0.2f;          // radians back from upright
constexpr float kCanvasMiddle = 1.2f;  // above the floor
const Vec3 kEaselToward = Normalize(Vec3{-kEasel.x, -kEasel.y, 0});
const Vec3 kEaselRight = Cross(-kEaselToward, {0, 0, 1});  // right as the viewer sees it
// A point of the easel's leaning plane, `height` above the floor and `across` to the right.
Vec3 onEasel(float height, float across) {
  return kEasel + Vec3{0, 0, height} - kEaselToward * (height * std::tan(kLean)) +
         kEaselRight * across;
}

struct Canvas {
  Vec3 centre, normal, right, up;
};
Canvas canvasFrame() {
  const Vec3 normal = kEaselToward * std::cos(kLean) + Vec3{0, 0, std::sin(kLean)};
  const Vec3 right = kEaselRight;
  return {onEasel(kCanvasMiddle, 0) + normal * 0.06f, normal, right, Cross(normal, right)};
}
const Canvas kCanvas = canvasFrame();
constexpr float kCanvasW = 0.56f, kCanvasH = 0.315f;  // half sizes, 16:9
constexpr float kFrame = 0.05f;                       // the frame's width around the canvas

// An offset q along the canvas's right, up and normal.
Vec3 canvasAxes(Vec3 q) {
  return {Dot(q, kCanvas.right), Dot(q, kCanvas.up), Dot(q, kCanvas.normal)};
}
float canvasLocal(Vec3 p, Vec3* local) {
  *local = canvasAxes(p - kCanvas.centre);
  return SdBox(*local, {kCanvasW + kFrame, kCanvasH + kFrame, 0.03f});
}
// A bar along the canvas's right axis, at a place of the easel's plane, in front of it.
float bar(Vec3 p, Vec3 centre, float halfLength, float halfHeight) {
  return SdBox(canvasAxes(p - centre), {halfLength, halfHeight, 0.03f});
}
const Vec3 kApex = onEasel(1.95f, 0);
float easel(Vec3 p) {
  Vec3 local;
  float d = canvasLocal(p, &local);
  for (float side : {-1.0f, 1.0f})
    d = std::min(d, SdSegment(p, onEasel(0, side * 0.5f), kApex, 0.03f));
  d = std::min(d, SdSegment(p, kEasel - kEaselToward * 0.8f, kApex, 0.025f));
  // The ledge under the canvas and the clamp over it.
  const float reach = (kCanvasH + kFrame + 0.03f) * std::cos(kLean);
  d = std::min(d, bar(p, onEasel(kCanvasMiddle - reach, 0) + kCanvas.normal * 0.05f, 0.42f, 0.03f));
  return std::min(
      d, bar(p, onEasel(kCanvasMiddle + reach, 0) + kCanvas.normal * 0.04f, 0.07f, 0.035f));
}

const Vec3 kRockToward = Normalize(Vec3{-kRock.x, -kRock.y, 0});

// The rock's noise makes its distance change up to 1.4 times as fast as the way travelled;
// divided by that, it never overstates the way to the rock.
constexpr float kRockSteepness = 1.4f;

// The rock's distance, or any value of at least `nearest` where the rock is at least that
// far: its noise only pushes the surface inwards, so the bare ellipsoid is a cheap bound.
float rock(Vec3 p, float nearest) {
  const Vec3 q = p - kRock;
  const float bound = SdEllipsoid(q - Vec3{0, 0, 0.6f}, {1.9f, 2.2f, 2.4f}) / kRockSteepness;
  if (bound >= nearest) return bound;
  const float body = bound + 0.25f / kRockSteepness * Fbm3(q * 1.5f, 3, 23);
  const Vec3 toward = kRockToward;
  const Vec3 m = q - Vec3{0, 0, 0.9f};
  const float along = Dot(m, toward);
  const Vec3 side = m - toward * along;
  const float mouth =
      std::max(Length(Vec3{side.x, side.y, side.z * 0.75f}) - 0.85f, -(along + 1.3f));
  return std::max(std::max(body, -mouth), p.z - kFloor - 3.2f);
}
// How far into the cave's mouth a point of the rock lies: 0 outside, 1 at its back.
float mouthDepth(Vec3 p) {
  const Vec3 toward = kRockToward;
  const Vec3 m = p - kRock - Vec3{0, 0, 0.9f};
  const float along = Dot(m, toward);
  const Vec3 side = m - toward * along;
  if (Length(Vec3{side.x, side.y, side.z * 0.75f}) > 0.95f) return 0;
  return Smoothstep(1.0f, -1.3f, along);
}

enum Part { kSponge, kPlatform, kWellStone, kWellColour, kEaselPart, kRockPart };

struct Scene {
  float t = 0;  // the well's swirl, one cycle from 0 to 1

  float parts(Vec3 p, Part* part) const {
    float d = menger(p);
    *part = kSponge;
    auto take = [&](float v, Part which) {
      if (v < d) d = v, *part = which;
    };
    if (Length(p) < 9) {
      take(platform(p), kPlatform);
      take(well(p), kWellStone);
      take(wellSurface(p), kWellColour);
      take(easel(p), kEaselPart);
      take(rock(p, d), kRockPart);
    } else {
      take(Length(p) - 8.5f, kPlatform);
    }
    return d;
  }
  float operator()(Vec3 p) const {
    Part part;
    return parts(p, &part);
  }

  Vec3 swirl(Vec3 p) const {
    const Vec3 q = p - kWell;
    const float r = std::sqrt(q.x * q.x + q.y * q.y);
    const float a = std::atan2(q.y, q.x);
    const float phase = a * 2 + r * 7 - kTau * t + 1.5f * std::sin(a * 3 + kTau * t) * r;
    const Vec3 hue{0.5f + 0.5f * std::cos(phase), 0.5f + 0.5f * std::cos(phase + 2.1f),
                   0.5f + 0.5f * std::cos(phase + 4.2f)};
    return hue * hue * 3.0f + Vec3{0.2f, 0.2f, 0.3f} * (1 - r);
  }

  Hit march(const Ray& ray) const { return March(*this, ray.origin, ray.dir, 0.0f, 140, 130); }

  Vec3 shade(const Ray& ray) const {
    const Hit hit = march(ray);
    if (!hit.hit) return kSky(ray.dir);
    const Vec3 p = ray.origin + ray.dir * hit.t;
    Part part;
    parts(p, &part);
    if (part == kWellColour) return swirl(p);
    const Vec3 n = Normal(*this, p, 0.002f + hit.t * 0.0005f);
    Vec3 albedo;
    switch (part) {
      case kSponge: {
        const float v = Fbm3(p * 0.25f, 4, 31);
        albedo = Mix(Rgb(235, 215, 190), Rgb(210, 160, 200), v) * (0.8f + 0.25f * Noise3(p * 4, 3));
        break;
      }
      case kPlatform: {
        const float ring = std::sin(std::sqrt(p.x * p.x + p.y * p.y) * 6);
        albedo = Rgb(150, 140, 160) * (0.85f + 0.1f * ring + 0.15f * Fbm3(p * 3, 3, 8));
        break;
      }
      case kWellStone:
        albedo = Rgb(120, 110, 140) * (0.8f + 0.3f * Noise3(p * 10, 4));
        break;
      case kEaselPart: {
        Vec3 local;
        canvasLocal(p, &local);
        if (std::fabs(local.x) < kCanvasW && std::fabs(local.y) < kCanvasH && local.z > 0.02f &&
            painting)
          return painting->Sample((local.x / kCanvasW * 0.5f + 0.5f) * painting->width,
                                  (0.5f - local.y / kCanvasH * 0.5f) * painting->height) *
                 0.9f;
        albedo = Rgb(150, 100, 50);
        break;
      }
      case kRockPart: {
        albedo = Rgb(110, 95, 85) * (0.7f + 0.5f * Fbm3(p * 2, 4, 12)) * (1 - 0.9f * mouthDepth(p));
        break;
      }
      default:
        break;
    }
    const float sun = std::max(Dot(n, kSky.sunDir), 0.0f);
    const float shadow = sun > 0 ? SoftShadow(*this, p + n * 0.01f, kSky.sunDir, 60, 96, 8) : 0;
    const float ao = Occlusion(*this, p, n, 1.0f);
    // Light from the well colours what stands near it.
    const Vec3 toWell = kWell + Vec3{0, 0, 0.5f} - p;
    const float wellLight = std::max(Dot(n, Normalize(toWell)), 0.0f) / (1 + Dot(toWell, toWell));
    Vec3 c = albedo * (kSky.sunColour * (2.4f * sun * shadow) + kSky(n) * (0.9f * ao) +
                       Vec3{0.9f, 0.5f, 1.0f} * (wellLight * 1.2f));
    return Fog(c, Mix(kSky.horizon, kSky.zenith, 0.3f), hit.t, 0.012f);
  }

  const Picture* painting = nullptr;
};

// Points spread over the painted face of the canvas: the zone that zooms into the square.
std::vector<Vec3> canvasPoints() {
  std::vector<Vec3> points;
  for (int i = 0; i <= 8; ++i)
    for (int j = 0; j <= 8; ++j)
      points.push_back(kCanvas.centre + kCanvas.right * (kCanvasW * (i / 4.0f - 1)) +
                       kCanvas.up * (kCanvasH * (j / 4.0f - 1)));
  return points;
}

// A piece is painted without wrapping, so its area must not cross the seam.
Result<Rect> pieceArea(const std::vector<Vec3>& points) {
  const std::vector<Rect> area = PanoramaArea(points, {});
  if (area.size() != 1) return Fail("A piece of the sponge lies across the panorama's seam");
  return Grown(area.front(), 3);
}

}  // namespace

std::vector<Shape> SpongeShapes() {
  const auto painting = std::make_shared<const Picture>(RenderWimpfenView(320, 180));
  Scene scene;
  scene.painting = painting.get();
  return {{"sponge",
           scene,
           [scene](const Ray& ray) { return scene.march(ray); },
           [scene, painting](const Ray& ray) { return scene.shade(ray); },
           {}}};
}

Error MakeSponge(const Output& out) {
  const Picture painting = RenderWimpfenView(320, 180);
  Scene scene;
  scene.painting = &painting;
  const Shader shade = [&](const Ray& r) { return scene.shade(r); };
  if (Error err = out.Picture(RenderPanorama(shade, {}, FullPanorama()),
                              "animages/sponge/mengersponge.webp"))
    return err;

  const std::vector<Vec3> canvas = canvasPoints();
  const std::vector<Vec3> canvasBox = BoxPoints(kCanvas.centre, {0.7f, 0.7f, 0.45f});
  const Result<Rect> paintingPlace = pieceArea(canvasBox);
  if (!paintingPlace) return paintingPlace.error();
  const Rect paintingArea = *paintingPlace;
  if (Error err =
          out.Picture(RenderPanorama(shade, {}, paintingArea), "animages/sponge/wimpfen.png"))
    return err;
  if (Error err = out.Piece("sponge", "wimpfen", paintingArea.x, paintingArea.y)) return err;
  if (Error err = out.Zone("sponge/exit_wimpfen", PanoramaArea(canvas, {}))) return err;

  const std::vector<Vec3> wellBox = BoxPoints(kWell + Vec3{0, 0, 0.3f}, {1.2f, 1.2f, 0.35f});
  const Result<Rect> wellPlace = pieceArea(wellBox);
  if (!wellPlace) return wellPlace.error();
  const Rect wellArea = *wellPlace;
  std::vector<Picture> frames;
  constexpr int kFrames = 8;
  for (int i = 0; i < kFrames; ++i) {
    Scene moving = scene;
    moving.t = float(i) / kFrames;
    frames.push_back(RenderPanorama([&](const Ray& r) { return moving.shade(r); }, {}, wellArea));
  }
  if (Error err = out.Frames(frames, "animages/sponge/colorwell.webp")) return err;
  if (Error err = out.Piece("sponge", "colorwell", wellArea.x, wellArea.y)) return err;
  if (Error err = out.Zone("sponge/colorwell", PanoramaArea(wellBox, {}))) return err;

  const std::vector<Vec3> mouth = BoxPoints(kRock + Vec3{0, 0, 0.9f}, {0.9f, 0.9f, 1.1f});
  return out.Zone("sponge/exit_cave", PanoramaArea(mouth, {}));
}

}  // namespace talvinor::content::scene

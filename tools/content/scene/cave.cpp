#include <cmath>
#include <numbers>
#include <tuple>

#include "content/scene/bounds.hpp"
#include "content/scene/march.hpp"
#include "content/scene/panorama.hpp"
#include "content/scene/piece_area.hpp"
#include "content/scene/scenes_internal.hpp"
#include "content/scene/sky.hpp"

// A cave of folded, fractal rock, its folds repeating ever smaller, lit by a warm light.
// Flora's face is worked into the rock; a passage leads back to the sponge. In the second
// state holes open in the walls onto a starry void, the largest of them the way on.
namespace talvinor::content::scene {

namespace {

constexpr float kFloor = -1.6f;
const Vec3 kLamp{0.5f, -0.8f, 2.6f};
const Vec3 kLampColour = Rgb(255, 190, 120) * 9.0f;

Vec3 atYaw(float yawDeg, float distance, float z) {
  const Vec3 d = DirectionOfOrient(yawDeg, 0);
  return {d.x * distance, d.y * distance, z};
}
const Vec3 kFace = atYaw(-110, 5.4f, 0.5f);
const Vec3 kPassageEnd = atYaw(70, 8.0f, -0.2f);
const Vec3 kVoidHole = atYaw(-10, 6.6f, 0.6f);
// A hole is a round tunnel straight out through the rock, so that from the middle of the
// cave one looks through it into the void; `mouth` is where it opens in the cave's wall.
struct Hole {
  Vec3 mouth;
  float radius;

  float distance(Vec3 p) const { return SdSegment(p, mouth * 0.6f, mouth * 1.9f, radius); }
};
const Hole kHoles[] = {{kVoidHole, 2.0f},
                       {atYaw(130, 6.0f, 3.2f), 1.3f},
                       {atYaw(-160, 6.4f, 1.8f), 1.0f},
                       {atYaw(40, 5.0f, 4.2f), 0.9f}};

float gyroid(Vec3 p) {
  return std::sin(p.x) * std::cos(p.y) + std::sin(p.y) * std::cos(p.z) +
         std::sin(p.z) * std::cos(p.x);
}

// The walls fold into ever smaller copies of themselves: each copy of the fold is turned a
// little, 2.3 times smaller and as much shallower. The two largest shape the rock the march
// finds; the smaller ones only bend the light on it (the march would need ever shorter steps
// to find them). Theirs are sharp creases, as frost draws them, down to a dozen texels or
// so across: finer ones would flicker from texel to texel.
constexpr float kFoldShrink = 2.3f;
float folds(Vec3 p) { return 0.55f * gyroid(p * 0.9f) + 0.22f * gyroid(p * 2.3f + Vec3{1, 2, 3}); }
float smallFolds(Vec3 p) {
  float sum = 0, scale = 2.3f * kFoldShrink, depth = 0.22f / kFoldShrink;
  for (int k = 0; k < 3; ++k) {
    sum += depth * (0.5f - std::fabs(gyroid(RotateZ(p, 0.7f * float(k + 1)) * scale +
                                            Vec3{2.0f * float(k), 3, 1})));
    scale *= kFoldShrink;
    depth /= kFoldShrink;
  }
  return sum;
}

// The face: brow, eyes, nose, lips and chin, in coordinates where y looks out of the rock.
const Vec3 kFaceOut = Normalize(Vec3{-kFace.x, -kFace.y, 0});
const Vec3 kFaceSide = Cross(Vec3{0, 0, 1}, kFaceOut);

Vec3 faceLocal(Vec3 p) {
  const Vec3 q = p - kFace;
  return {Dot(q, kFaceSide), Dot(q, kFaceOut), q.z};
}

float features(Vec3 q) {
  const Vec3 m{std::fabs(q.x), q.y, q.z};  // mirrored left and right
  float d = SdEllipsoid(q, {0.8f, 0.55f, 1.05f});
  d = SmoothMin(d, SdEllipsoid(q - Vec3{0, 0.5f, -0.05f}, {0.11f, 0.22f, 0.3f}), 0.08f);  // nose
  d = SmoothMin(d, SdEllipsoid(m - Vec3{0.24f, 0.42f, 0.3f}, {0.26f, 0.12f, 0.08f}),
                0.08f);                                                                    // brows
  d = SmoothMin(d, SdEllipsoid(q - Vec3{0, 0.47f, -0.45f}, {0.24f, 0.1f, 0.07f}), 0.04f);  // lips
  d = SmoothMin(d, SdEllipsoid(q - Vec3{0, 0.36f, -0.8f}, {0.25f, 0.2f, 0.18f}), 0.1f);    // chin
  d = std::max(d,
               -SdEllipsoid(m - Vec3{0.27f, 0.5f, 0.12f}, {0.15f, 0.09f, 0.07f}));  // closed eyes
  return SmoothMin(d, SdEllipsoid(m - Vec3{0.27f, 0.44f, 0.1f}, {0.13f, 0.06f, 0.045f}), 0.02f);
}

// The rock swells out of the wall around her and flows over her brow and cheeks like a hood,
// open in front of the face and below the chin. With `ripples`, the flow shows in soft folds
// that run round the opening (for the light only, like the walls' small folds).
float hood(Vec3 q, bool ripples) {
  const float crown = SdEllipsoid(q - Vec3{0, -0.3f, 0.3f}, {1.2f, 0.95f, 1.4f});
  const float drape = SdEllipsoid(q - Vec3{0, -0.5f, -0.9f}, {1.45f, 0.7f, 0.8f});
  const float outer = SmoothMin(crown, drape, 0.3f) + 0.05f * gyroid(q * 2.8f + Vec3{1, 1, 1});
  const float opening = SdEllipsoid(q - Vec3{0, 0.45f, -0.45f}, {0.7f, 0.75f, 1.3f});
  const float shell = std::max(outer, -opening);
  return ripples ? shell + 0.012f * std::sin(opening * 30) : shell;
}

// The rock with Flora's face worked into it; *isFace tells whether p lies on the face itself.
// The face's small flat shapes change up to half again as fast as the way travelled: face,
// hood and rock are blended on a scale half again as large, then brought back to it.
constexpr float kFaceSteepness = 1.5f;
float face(Vec3 p, float base, bool ripples, bool* isFace) {
  const Vec3 q = faceLocal(p);
  const float rock = SmoothMin(base * kFaceSteepness, hood(q, ripples), 0.45f);
  const float f = features(q);
  *isFace = f < rock;
  return SmoothMin(rock, f, 0.15f) / kFaceSteepness;
}

// How much of the face's own colour a point of it shows: full in the middle, none at its rim,
// where the face melts into the rock.
float faceColouring(Vec3 p) {
  const Vec3 q = faceLocal(p);
  return Smoothstep(1.0f, 0.7f, Length(Vec3{q.x / 0.8f, 0, q.z / 1.05f}));
}

enum Part { kRock, kFacePart, kVoid };

// Near the rock the folds change up to 2.6 times as fast as the way travelled; the march
// reads them divided by that. The cave's light was set on the folds at half their value, so
// occlusion and the lamp's soft shadows read them at that scale: a smaller one darkens the
// rock and the void's glow on it.
constexpr float kFoldSteepness = 2.6f;
constexpr float kLitScale = kFoldSteepness / 2;

struct Scene {
  bool holes = false;
  bool withFace = false;
  bool smallFoldsToo = false;  // for the light on the rock, not for the march

  float operator()(Vec3 p) const {
    Part part;
    return parts(p, &part);
  }

  float parts(Vec3 p, Part* part) const {
    *part = kRock;
    const float cavity = SdEllipsoid(p - Vec3{0, 0, 0.6f}, {6.5f, 6.5f, 3.6f});
    float d = -cavity + folds(p);
    if (smallFoldsToo) d += smallFolds(p);
    // The floor's ripple is at most 0.18 deep: above that it cannot be nearer than the rock.
    if (p.z - kFloor - 0.18f < d) d = std::min(d, p.z - kFloor + 0.12f * gyroid(p * 1.7f));
    // The folds change faster than distance: at full steps the march would skip into the
    // rock and land on the wrong fold, which shows as bands and dark blots.
    d /= kFoldSteepness;
    // The shell has an outside, which the holes open onto.
    d = std::max(d, SdEllipsoid(p, {9.5f, 9.5f, 7.0f}));
    // The passage back to the sponge, ending in the light of the sponge.
    d = std::max(d, -SdSegment(p, {0, 0, -0.2f}, kPassageEnd, 1.25f));
    if (holes) {
      // The rim's ripple doubles how fast a hole's distance changes, so it counts half. It is
      // at most 0.3 deep, so a hole further away than that leaves d as it is; the ripple, the
      // costly part, is worked out only near a hole and only once.
      float ripple = 0;
      bool rippled = false;
      for (const Hole& h : kHoles) {
        const float tunnel = h.distance(p);
        if (tunnel - 0.3f >= -2 * d) continue;
        if (!rippled) ripple = 0.2f * gyroid(p * 3), rippled = true;
        d = std::max(d, -(tunnel + ripple) / 2);
      }
    }
    if (withFace && Length(p - kFace) < 2.5f) {
      bool isFace = false;
      d = face(p, d, smallFoldsToo, &isFace);
      if (isFace) *part = kFacePart;
    }
    return d;
  }

  // Beyond the holes: a bright violet sky full of stars, so that a hole reads as an opening
  // at a glance and never as a shadow.
  Vec3 voidColour(Vec3 dir) const {
    const float star = Hash3(int(dir.x * 300), int(dir.y * 300), int(dir.z * 300), 77);
    const float nebula = Fbm3(dir * 3, 4, 61);
    return Mix(Rgb(90, 70, 190), Rgb(245, 200, 255), nebula * nebula * 1.6f) * 1.8f +
           Vec3{1, 1, 1} * (star > 0.995f ? 4.0f : 0);
  }

  // How near p lies to the rim of a hole: 1 on it, 0 from a third of a unit away or a little
  // way down the tunnel.
  float nearRim(Vec3 p) const {
    float rim = 0;
    for (const Hole& h : kHoles) {
      const float mouth = Length(h.mouth), depth = Dot(p, h.mouth) / mouth;
      rim = std::max(rim, Smoothstep(0.35f, 0.0f, std::fabs(h.distance(p))) *
                              Smoothstep(mouth + 1.2f, mouth - 0.3f, depth));
    }
    return rim;
  }

  Hit march(const Ray& ray) const { return March(*this, ray.origin, ray.dir, 0.0f, 30, 120); }

  Vec3 shade(const Ray& ray) const {
    const Hit hit = march(ray);
    if (!hit.hit) return voidColour(ray.dir);
    const Vec3 p = ray.origin + ray.dir * hit.t;
    Part part;
    parts(p, &part);
    // The end of the passage glows with the sponge's light.
    if (Length(p - kPassageEnd) < 2.2f)
      return Rgb(250, 190, 220) * (2.5f * Smoothstep(2.2f, 0.8f, Length(p - kPassageEnd)));
    Scene folded = *this;
    folded.smallFoldsToo = true;
    const Vec3 n = Normal(folded, p, 0.003f);
    const float strata = 0.5f + 0.5f * std::sin(p.z * 5 + 2 * Fbm3(p * 0.7f, 3, 5));
    Vec3 albedo =
        Mix(Rgb(130, 90, 65), Rgb(165, 120, 90), strata) * (0.85f + 0.25f * Noise3(p * 6, 7));
    if (part == kFacePart)
      albedo =
          Mix(albedo, Rgb(195, 160, 130) * (0.85f + 0.2f * Noise3(p * 9, 8)), faceColouring(p));
    Vec3 glow;
    const Vec3 toLamp = kLamp - p;
    const float dist = Length(toLamp);
    const Vec3 l = toLamp / dist;
    const float diffuse = std::max(Dot(n, l), 0.0f);
    // Flora's face, worked into the rock, throws no shadow of its own: its soft edge grazing
    // the rock around it would band.
    Scene shadowing = *this;
    shadowing.withFace = false;
    // The shadow's march takes the smaller steps of the true bound, and as many more of them.
    const float shadow = diffuse > 0 ? SoftShadow(shadowing, p + n * 0.02f, l, dist - 0.3f,
                                                  int(32 * kLitScale), 10 * kLitScale)
                                     : 0;
    const auto lit = [](const Scene& s) { return [&s](Vec3 q) { return kLitScale * s(q); }; };
    const float ao = Occlusion(lit(*this), p, n, 0.6f) * Occlusion(lit(folded), p, n, 0.08f);
    // A warm fill keeps the lamp's shadows brown: black would read as holes.
    Vec3 light = kLampColour * (diffuse * shadow / (1 + dist * dist * 0.5f)) +
                 Rgb(150, 115, 95) * (0.3f + 0.6f * ao);
    if (holes) {
      light += Rgb(170, 130, 255) * (1.4f * ao * std::max(Dot(n, Normalize(kVoidHole - p)), 0.0f));
      glow += Rgb(210, 150, 255) * (1.3f * nearRim(p));  // the rims shine with the void's light
    }
    return Fog(albedo * light + glow, Rgb(20, 15, 25), hit.t, 0.04f);
  }
};

}  // namespace

std::vector<Shape> CaveShapes() {
  std::vector<Shape> shapes;
  for (const auto& [name, holes, face] :
       {std::tuple{"cave", false, false}, std::tuple{"cave with holes", true, false},
        std::tuple{"cave with Flora's face", false, true}}) {
    Scene scene;
    scene.holes = holes;
    scene.withFace = face;
    shapes.push_back({name,
                      scene,
                      [scene](const Ray& ray) { return scene.march(ray); },
                      [scene](const Ray& ray) { return scene.shade(ray); },
                      {}});
  }
  return shapes;
}

Error MakeCave(const Output& out) {
  Scene cave;
  const Shader shade = [&](const Ray& r) { return cave.shade(r); };
  if (Error err =
          out.Picture(RenderPanorama(shade, {}, FullPanorama()), "animages/cave/fractalcave.webp"))
    return err;
  Scene open = cave;
  open.holes = true;
  if (Error err = out.Picture(
          RenderPanorama([&](const Ray& r) { return open.shade(r); }, {}, FullPanorama()),
          "animages/cave/fractalcave_holes.webp"))
    return err;

  Scene flora = cave;
  flora.withFace = true;
  const std::vector<Vec3> faceBox = BoxPoints(kFace, {1.0f, 1.0f, 1.15f});
  const std::vector<Rect> faceArea = PanoramaArea(faceBox, {});
  // The face reshapes the rock around it and changes its shadows: the piece holds all of it.
  const Rect region = Grown(faceArea.front(), 300);
  const std::vector<Picture> states = {
      RenderPanorama(shade, {}, region),
      RenderPanorama([&](const Ray& r) { return flora.shade(r); }, {}, region)};
  const Result<Rect> piece = ChangedArea(states, region, 4, faceArea.front(), FullPanorama());
  if (!piece) return piece.error();
  if (Error err = out.Picture(CropTo(states[1], region, *piece), "animages/cave/rembr_flora.png"))
    return err;
  if (Error err = out.Piece("cave", "rembr_flora", piece->x, piece->y)) return err;
  if (Error err = out.Zone("cave/rembr_flora", faceArea)) return err;
  const Vec3 out2 = Normalize(Vec3{-kFace.x, -kFace.y, 0.1f});
  const View portrait{kFace + out2 * 3.0f + Vec3{0, 0, 0.1f}, -out2, {0, 0, 1}, 42};
  if (Error err = out.Picture(RenderView([&](const Ray& r) { return flora.shade(r); }, portrait,
                                         112, 128, {0, 0, 112, 128}),
                              "animages/cave/rembr_flora_talk.png"))
    return err;

  const Vec3 passageMouth = atYaw(70, 5.8f, -0.2f);
  if (Error err = out.Zone("cave/exit_sponge",
                           PanoramaArea(BoxPoints(passageMouth, {1.1f, 1.1f, 1.2f}), {})))
    return err;
  return out.Zone("cave/exit_void", PanoramaArea(BoxPoints(kVoidHole, {1.6f, 1.6f, 1.6f}), {}));
}

}  // namespace talvinor::content::scene

#include <cmath>
#include <numbers>

#include "content/scene/bounds.hpp"
#include "content/scene/march.hpp"
#include "content/scene/scenes_internal.hpp"
#include "content/scene/sky.hpp"

// A bright town square on a summer day, seen from a little above: gabled houses around it,
// the town hall with its tower at the back, a fountain in the middle, a crowd of people,
// and in front on the right the troop of four musicians in tall hats with their horns.
namespace talvinor::content::scene {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr int kWidth = 1280, kHeight = 720;
const View kView{{0, 0, 3.2f}, Normalize(Vec3{1, 0, -0.07f}), {0, 0, 1}, 70};

const Sky kSky{Rgb(60, 120, 220),       Rgb(200, 220, 240),
               Rgb(120, 110, 100),      Normalize(Vec3{0.3f, -0.7f, 0.65f}),
               Vec3{1.0f, 0.92f, 0.8f}, 0.3f};

// The fountain and the town hall are the two places a player can point at.
const Vec3 kFountain{17, 2, 0};
const Vec3 kHall{40, 0, 0};
// The troop stands in front on the right; kTroopCentre is the middle of the group.
const Vec3 kTroopCentre{9.5f, -4.2f, 0};
constexpr int kTroopSize = 4;

enum Part { kGround, kHouse, kHallPart, kFountainStone, kWater, kPerson, kTroop, kHorn, kParts };

// The people of the crowd stand one to a cell of a grid, jittered, some cells empty.
constexpr float kCell = 2.2f;
constexpr float kJitter = 0.9f;
constexpr float kCrowdMargin = kCell * 0.5f - kJitter * 0.5f - 0.25f;

bool crowdCell(int i, int j, Vec3* centre, float* hue) {
  const float h = Hash3(i, j, 0, 41);
  const Vec3 c{(i + 0.5f) * kCell + (Hash3(i, j, 1, 41) - 0.5f) * kJitter,
               (j + 0.5f) * kCell + (Hash3(i, j, 2, 41) - 0.5f) * kJitter, 0};
  *centre = c;
  *hue = Hash3(i, j, 3, 41);
  if (h < 0.42f) return false;
  if (c.x < 6 || c.x > 29 || std::fabs(c.y) > 19) return false;  // the open square only
  if (Length(c - kFountain) < 4.2f) return false;
  if (Length(c - kTroopCentre) < 3.6f) return false;
  return std::fabs(c.y) < c.x * 0.75f + 2;  // not hidden beside the viewer
}

float person(Vec3 p, float height) {
  const float body = SdCapsuleZ(p - Vec3{0, 0, 0.35f}, height - 0.95f, 0.24f);
  const float head = SdSphere(p - Vec3{0, 0, height - 0.2f}, 0.17f);
  return SmoothMin(body, head, 0.08f);
}

float crowd(Vec3 p) {
  if (p.z > 2.2f) return p.z - 2.0f;
  const int i = int(std::floor(p.x / kCell)), j = int(std::floor(p.y / kCell));
  // A neighbour's person stands at least kCrowdMargin beyond the walls of this cell.
  const float fx = p.x - i * kCell, fy = p.y - j * kCell;
  const float wall = std::min(std::min(fx, kCell - fx), std::min(fy, kCell - fy)) + kCrowdMargin;
  Vec3 c;
  float hue;
  if (!crowdCell(i, j, &c, &hue)) return wall;
  return std::min(wall, person(p - c, 1.55f + 0.35f * Hash3(i, j, 4, 41)));
}

// A musician of the troop at animation phase t (one cycle from 0 to 1).
Vec3 troopPosition(int k, float t) {
  const float bob = 0.06f * std::sin(kTau * (t * 2 + k * 0.25f));
  return kTroopCentre + Vec3{(k - 1.5f) * 0.5f, (k - 1.5f) * 1.1f, bob};
}

float troop(Vec3 p, float t, bool* isHorn) {
  *isHorn = false;
  if (Length(p - kTroopCentre - Vec3{0, 0, 1.2f}) > 3.6f)
    return Length(p - kTroopCentre - Vec3{0, 0, 1.2f}) - 3.4f;
  float d = 1e9f;
  for (int k = 0; k < kTroopSize; ++k) {
    const float sway = 0.08f * std::sin(kTau * (t + k * 0.3f));
    Vec3 q = p - troopPosition(k, t);
    q.y -= sway * q.z * 0.5f;
    const float body = person(q, 1.8f);
    const float hat = SdCylinderZ(q - Vec3{0, 0, 1.95f}, 0.16f, 0.22f);
    const float brim = SdCylinderZ(q - Vec3{0, 0, 1.75f}, 0.27f, 0.02f);
    // A horn held to the mouth, pointing forward and up, flaring at its bell.
    const Vec3 mouth{-0.15f, 0, 1.58f};
    const Vec3 axis =
        Normalize(Vec3{-0.6f, 0.7f, 0.45f + 0.15f * std::sin(kTau * (t + k * 0.25f))});
    const Vec3 r = q - mouth;
    const float along = std::clamp(Dot(r, axis), 0.0f, 0.7f);
    const float horn = Length(r - axis * along) - (0.03f + 0.16f * std::pow(along / 0.7f, 4.0f));
    d = std::min(d, std::min(body, std::min(hat, brim)));
    if (horn < d)
      d = horn, *isHorn = true;
    else if (horn > d + 0.01f)
      *isHorn = false;
  }
  return d;
}

float house(Vec3 q, float height) {
  const float body = SdBox(q - Vec3{0, 0, height * 0.5f}, {3.1f, 4, height * 0.5f});
  const float roofBox = SdBox(q - Vec3{0, 0, height + 1.6f}, {3.4f, 4.2f, 1.6f});
  const float roof =
      std::max(roofBox, (std::fabs(q.x) * 0.7f + (q.z - height) * 0.75f - 2.4f) * 0.9f);
  return std::min(body, roof);
}

// Rows of houses: behind the square (along y) and on both sides (along x).
float houses(Vec3 p, float* wallHue) {
  float d = 1e9f;
  {
    const float cell = 6.6f;
    const int i = int(std::floor(p.y / cell));
    const float h = 8 + 4 * Hash3(i, 0, 0, 7);
    const float v = house(Vec3{p.y - (i + 0.5f) * cell, p.x - 44, p.z}, h);
    if (v < d) d = v, *wallHue = Hash3(i, 0, 1, 7);
  }
  for (float side : {1.0f, -1.0f}) {
    const float cell = 6.6f;
    const int i = int(std::floor(p.x / cell));
    const float h = 8 + 4 * Hash3(i, side > 0 ? 1 : 2, 0, 7);
    const float v = house(Vec3{p.x - (i + 0.5f) * cell, side * p.y - 24, p.z}, h);
    if (v < d) d = v, *wallHue = Hash3(i, side > 0 ? 1 : 2, 1, 7);
  }
  return d;
}

float hall(Vec3 p) {
  const Vec3 q = p - kHall;
  const float body = SdBox(q - Vec3{0, 0, 6.5f}, {3.5f, 7.5f, 6.5f});
  const float tower = SdBox(q - Vec3{-0.5f, 0, 12}, {2.2f, 2.2f, 12});
  const Vec3 t = q - Vec3{-0.5f, 0, 24};
  const float spire =
      std::max(SdBox(t - Vec3{0, 0, 3}, {2.4f, 2.4f, 3}),
               (std::max(std::fabs(t.x), std::fabs(t.y)) * 0.93f + t.z * 0.37f - 2.3f));
  return std::min(std::min(body, tower), spire);
}

float fountainStone(Vec3 p) {
  const Vec3 q = p - kFountain;
  const float basin = std::max(SdCylinderZ(q - Vec3{0, 0, 0.35f}, 2.6f, 0.35f),
                               -SdCylinderZ(q - Vec3{0, 0, 0.6f}, 2.3f, 0.4f));
  const float column = SdCylinderZ(q - Vec3{0, 0, 1.1f}, 0.25f, 1.1f);
  const float bowl = std::max(SdCylinderZ(q - Vec3{0, 0, 2.15f}, 1.1f, 0.15f),
                              -SdCylinderZ(q - Vec3{0, 0, 2.3f}, 0.95f, 0.15f));
  const float top = SdSphere(q - Vec3{0, 0, 2.6f}, 0.3f);
  return std::min(std::min(basin, column), std::min(bowl, top));
}

float water(Vec3 p) {
  const Vec3 q = p - kFountain;
  return std::min(SdCylinderZ(q - Vec3{0, 0, 0.5f}, 2.3f, 0.05f),
                  SdCylinderZ(q - Vec3{0, 0, 2.22f}, 0.95f, 0.04f));
}

struct Scene {
  float t = 0;  // the troop's animation phase
  bool withTroop = true;

  float parts(Vec3 p, Part* part, float* hue) const {
    float d = p.z;
    *part = kGround;
    auto take = [&](float v, Part which) {
      if (v < d) d = v, *part = which;
    };
    float wallHue = 0;
    take(houses(p, &wallHue), kHouse);
    // Hall and fountain lie inside these bounds: from further away they cannot be nearest.
    if (SdBox(p - kHall - Vec3{0, 0, 15}, {3.6f, 7.6f, 15.1f}) < d) take(hall(p), kHallPart);
    if (SdSphere(p - kFountain - Vec3{0, 0, 1.4f}, 3.1f) < d) {
      take(fountainStone(p), kFountainStone);
      take(water(p), kWater);
    }
    take(crowd(p), kPerson);
    if (withTroop) {
      bool isHorn = false;
      const float v = troop(p, t, &isHorn);
      take(v, isHorn ? kHorn : kTroop);
    }
    *hue = wallHue;
    return d;
  }
  float operator()(Vec3 p) const {
    Part part;
    float hue;
    return parts(p, &part, &hue);
  }

  Vec3 albedo(Vec3 p, Vec3 n, Part part, float hue) const {
    switch (part) {
      case kGround: {
        // Cobbles: rounded stones in offset rows, dark joints.
        const float row = std::floor(p.x / 0.45f);
        const float u = p.y / 0.45f + row * 0.5f;
        const float fu = u - std::floor(u), fv = p.x / 0.45f - row;
        const float joint =
            Smoothstep(0.0f, 0.12f, std::min(std::min(fu, 1 - fu), std::min(fv, 1 - fv)));
        const float stone = Hash3(int(std::floor(u)), int(row), 0, 3);
        return Rgb(170, 160, 145) * (0.8f + 0.25f * stone) * (0.7f + 0.3f * joint);
      }
      case kHouse:
      case kHallPart: {
        const Vec3 palette[] = {Rgb(235, 200, 150), Rgb(230, 170, 150), Rgb(240, 225, 190),
                                Rgb(190, 210, 200), Rgb(235, 190, 110), Rgb(215, 200, 230)};
        Vec3 wall = part == kHallPart ? Rgb(225, 205, 170) : palette[int(hue * 6) % 6];
        if (n.z > 0.3f) return Rgb(160, 70, 50) * (0.8f + 0.3f * Noise3(p * 3, 9));  // roof tiles
        const float along = std::fabs(n.x) > std::fabs(n.y) ? p.y : p.x;
        const float wu = along / 1.6f - std::floor(along / 1.6f),
                    wz = p.z / 3 - std::floor(p.z / 3);
        if (p.z > 2.6f && wu > 0.3f && wu < 0.7f && wz > 0.3f && wz < 0.75f)
          return Rgb(60, 80, 100);  // windows
        return wall * (0.9f + 0.15f * Fbm3(p * 2, 3, 11));
      }
      case kFountainStone:
        return Rgb(200, 195, 185) * (0.85f + 0.2f * Noise3(p * 6, 5));
      case kWater:
        return Rgb(70, 140, 190);
      case kHorn:
        return Rgb(240, 190, 70);
      case kPerson:
      case kTroop: {
        if (part == kTroop) {
          if (p.z > 1.7f) return Rgb(30, 30, 40);  // hats
          if (p.z > 1.35f) return Rgb(230, 185, 150);
          return Rgb(170, 30, 40);  // red coats
        }
        if (p.z > 1.3f) return Rgb(225, 180, 145);
        const Vec3 clothes[] = {Rgb(200, 60, 60), Rgb(60, 90, 180),   Rgb(230, 200, 70),
                                Rgb(80, 160, 90), Rgb(240, 240, 235), Rgb(150, 80, 160),
                                Rgb(240, 140, 60)};
        const int i = int(std::floor(p.x / kCell)), j = int(std::floor(p.y / kCell));
        return clothes[int(Hash3(i, j, 3, 41) * 7) % 7];
      }
      default:
        return {};
    }
  }

  Vec3 shade(const Ray& ray) const {
    const Hit hit = March(*this, ray.origin, ray.dir, 0.0f, 120, 180);
    if (!hit.hit) return kSky(ray.dir);
    const Vec3 p = ray.origin + ray.dir * hit.t;
    Part part;
    float hue;
    parts(p, &part, &hue);
    const Vec3 n = Normal(*this, p, 0.003f);
    const float sun = std::max(Dot(n, kSky.sunDir), 0.0f);
    const float shadow = sun > 0 ? SoftShadow(*this, p + n * 0.02f, kSky.sunDir, 25, 18, 12) : 0;
    const float ao = Occlusion(*this, p, n, 0.35f);  // within the crowd's cell margin
    Vec3 c =
        albedo(p, n, part, hue) * (kSky.sunColour * (2.4f * sun * shadow) + kSky(n) * (0.7f * ao));
    if (part == kHorn)
      c += kSky.sunColour *
           std::pow(std::max(Dot(n, Normalize(kSky.sunDir - ray.dir)), 0.0f), 30.0f) * shadow;
    if (part == kWater) c += kSky(ray.dir - n * (2 * Dot(ray.dir, n))) * 0.35f;
    return Fog(c, kSky.horizon, hit.t, 0.006f);
  }
};

std::vector<Vec3> troopPoints() {
  return BoxPoints(kTroopCentre + Vec3{0, 0, 1.2f}, {1.3f, 2.3f, 1.25f});
}

}  // namespace

Picture RenderWimpfenView(int width, int height) {
  const Scene scene;
  return RenderView([&](const Ray& r) { return scene.shade(r); }, kView, width, height,
                    {0, 0, width, height});
}

Error MakeWimpfen(const Output& out) {
  const Picture picture = RenderWimpfenView(kWidth, kHeight);
  if (Error err = out.Picture(picture, "animages/wimpfen/wimpfen.webp")) return err;

  // The troop: frames of one cycle, cut from the same view at the piece's position.
  const Rect area = Grown(ViewArea(troopPoints(), kView, kWidth, kHeight), 4);
  std::vector<Picture> frames;
  constexpr int kFrames = 6;
  for (int i = 0; i < kFrames; ++i) {
    Scene scene;
    scene.t = float(i) / kFrames;
    frames.push_back(
        RenderView([&](const Ray& r) { return scene.shade(r); }, kView, kWidth, kHeight, area));
  }
  if (Error err = out.Frames(frames, "animages/wimpfen/troop.png")) return err;
  const Rect placed = Centred(area, kWidth, kHeight);
  if (Error err = out.Piece("wimpfen", "troop", placed.x, placed.y)) return err;
  if (Error err =
          out.Zone("wimpfen/troop",
                   {Centred(ViewArea(troopPoints(), kView, kWidth, kHeight), kWidth, kHeight)}))
    return err;
  const Rect fountain =
      ViewArea(BoxPoints(kFountain + Vec3{0, 0, 1.4f}, {2.6f, 2.6f, 1.4f}), kView, kWidth, kHeight);
  if (Error err = out.Zone("wimpfen/expl1", {Centred(fountain, kWidth, kHeight)})) return err;
  const Rect hallArea =
      ViewArea(BoxPoints(kHall + Vec3{-0.5f, 0, 15}, {3.5f, 7.5f, 15}), kView, kWidth, kHeight);
  if (Error err = out.Zone("wimpfen/expl2", {Centred(hallArea, kWidth, kHeight)})) return err;

  // The troop's portrait: a close look at two of the musicians.
  const View close{{5.2f, -3.2f, 2.0f},
                   Normalize(kTroopCentre + Vec3{0, 0.4f, 1.6f} - Vec3{5.2f, -3.2f, 2.0f}),
                   {0, 0, 1},
                   40};
  Scene scene;
  return out.Picture(
      RenderView([&](const Ray& r) { return scene.shade(r); }, close, 112, 128, {0, 0, 112, 128}),
      "animages/wimpfen/troop_talk.png");
}

}  // namespace talvinor::content::scene

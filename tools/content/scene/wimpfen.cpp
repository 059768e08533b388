#include <cmath>
#include <numbers>

#include "content/scene/bounds.hpp"
#include "content/scene/march.hpp"
#include "content/scene/object_map.hpp"
#include "content/scene/piece_area.hpp"
#include "content/scene/scenes_internal.hpp"
#include "content/scene/sky.hpp"
#include "content/scene/zone_cover.hpp"

// A bright town square on a summer day, seen from a little above: gabled houses around it,
// the town hall with its tower at the back, a fountain in the middle, a crowd of people,
// and in front on the right the troop: four painters in tall hats, brushes in hand, around
// a blank sheet on the cobbles.
namespace talvinor::content::scene {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr int kWidth = 1280, kHeight = 720;
const View kView{{0, 0, 3.2f}, Normalize(Vec3{1, 0, -0.07f}), {0, 0, 1}, 70};

// The deep blue summer sky one sees (the troop spent the last of its blue on it), and the
// paler daylight it sheds on the square and its haze, which leave the walls their colours.
const Vec3 kSunDir = Normalize(Vec3{0.3f, -0.7f, 0.65f});
const Sky kSky{Rgb(20, 60, 190), Rgb(90, 150, 230),       Rgb(120, 110, 100),
               kSunDir,          Vec3{1.0f, 0.92f, 0.8f}, 0.2f};
const Sky kDaylight{Rgb(60, 120, 220), Rgb(200, 220, 240),      Rgb(120, 110, 100),
                    kSunDir,           Vec3{1.0f, 0.92f, 0.8f}, 0.3f};

// The fountain and the town hall are the two places a player can point at.
const Vec3 kFountain{17, 2, 0};
const Vec3 kHall{40, 0, 0};
// The troop stands in front on the right around its sheet; kTroopCentre is the sheet's middle.
const Vec3 kTroopCentre{9.5f, -4.2f, 0};
constexpr float kSheetHalfX = 0.45f, kSheetHalfY = 0.7f;
// Where the painters stand, from the sheet's middle: two behind it, one at each side, so
// the sheet stays in sight from the front.
const Vec3 kPainters[] = {{0.85f, 0.5f, 0}, {0.8f, -0.55f, 0}, {-0.1f, 1.1f, 0}, {-0.2f, -1.1f, 0}};
// A box around the troop in every phase, from their feet to their hats.
const Vec3 kTroopBoxCentre = kTroopCentre + Vec3{0.33f, 0, 1.1f};
const Vec3 kTroopBoxHalf{0.85f, 1.42f, 1.17f};

enum Part {
  kGround,
  kHouse,
  kHallPart,
  kFountainStone,
  kWater,
  kPerson,
  kTroop,
  kBrush,
  kTuft,
  kSheet
};

// The objects the game names under the pointer, as the object maps number them.
enum Labelled { kUnlabelled, kFountainObject, kHallObject, kTroopObject };

Labelled labelledOf(Part part) {
  switch (part) {
    case kFountainStone:
    case kWater:
      return kFountainObject;
    case kHallPart:
      return kHallObject;
    case kTroop:
    case kBrush:
    case kTuft:
    case kSheet:
      return kTroopObject;
    default:
      return kUnlabelled;
  }
}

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

// A figure standing on the ground, its rounded foot just sunk into it.
float person(Vec3 p, float height) {
  const float body = SdCapsuleZ(p - Vec3{0, 0, 0.22f}, height - 0.82f, 0.24f);
  const float head = SdSphere(p - Vec3{0, 0, height - 0.2f}, 0.17f);
  return SmoothMin(body, head, 0.08f);
}

// Nobody is taller than 2: the height over that is a distance to the crowd as well, and the
// whole of it once it passes the most a cell gives (half a cell and the margin).
float crowd(Vec3 p) {
  if (p.z - 2.0f > kCell * 0.5f + kCrowdMargin) return p.z - 2.0f;
  const int i = int(std::floor(p.x / kCell)), j = int(std::floor(p.y / kCell));
  // A neighbour's person stands at least kCrowdMargin beyond the walls of this cell.
  const float fx = p.x - i * kCell, fy = p.y - j * kCell;
  const float wall = std::min(std::min(fx, kCell - fx), std::min(fy, kCell - fy)) + kCrowdMargin;
  Vec3 c;
  float hue;
  const float near = crowdCell(i, j, &c, &hue)
                         ? std::min(wall, person(p - c, 1.55f + 0.35f * Hash3(i, j, 4, 41)))
                         : wall;
  return std::max(near, p.z - 2.0f);
}

// A painter of the troop at animation phase t (one cycle from 0 to 1): the feet stay put,
// the body leans a little and the brush waves a little, so neighbouring frames differ by a
// pixel or two and mix cleanly.
float painter(Vec3 p, int k, float t, Part* part) {
  const Vec3 place = kTroopCentre + kPainters[k];
  const Vec3 toward = Normalize(Vec3{-kPainters[k].x, -kPainters[k].y, 0});
  const float phase = kTau * (t + k * 0.25f);
  Vec3 q = p - place;
  const Vec3 side = Cross(Vec3{0, 0, 1}, toward);
  q = q - side * (0.017f * std::sin(phase) * q.z);  // a lean from the feet up
  const float body = person(q, 1.8f);
  const float hat = SdCylinderZ(q - Vec3{0, 0, 1.95f}, 0.16f, 0.22f);
  const float brim = SdCylinderZ(q - Vec3{0, 0, 1.75f}, 0.27f, 0.02f);
  // The arm reaches from the shoulder to the hand, the brush from the hand down to the sheet.
  const Vec3 shoulder = toward * 0.1f + side * 0.2f + Vec3{0, 0, 1.35f};
  const Vec3 hand = toward * 0.5f + side * 0.15f + Vec3{0, 0, 1.1f};
  const Vec3 arm = hand - shoulder, fromShoulder = q - shoulder;
  const float armT = Clamp01(Dot(fromShoulder, arm) / Dot(arm, arm));
  const float sleeve = Length(fromShoulder - arm * armT) - 0.07f;
  const Vec3 tip = toward * (0.95f + 0.03f * std::cos(phase)) + side * (0.03f * std::sin(phase)) +
                   Vec3{0, 0, 0.35f};
  const Vec3 brush = tip - hand, fromHand = q - hand;
  const float along = Clamp01(Dot(fromHand, brush) / Dot(brush, brush));
  const float handle = Length(fromHand - brush * along) - 0.025f;
  const float tuft = SdEllipsoid(q - tip, {0.07f, 0.07f, 0.09f});
  float d = std::min(std::min(body, sleeve), std::min(hat, brim));
  *part = kTroop;
  if (handle < d) d = handle, *part = kBrush;
  if (tuft < d) d = tuft, *part = kTuft;
  return d;
}

// The troop's distance up to `reach`, or the distance to its box where that is at least
// `reach`. Rays that pass outside the box then see the same distances in every phase, so
// nothing but the troop itself changes from frame to frame; shadows and occlusion, which
// darken wherever a distance is small, need the troop's true distance much further out. Held
// to `reach` inside, the distance meets the box's at the bound without a step.
float troop(Vec3 p, float t, float reach, Part* part) {
  const float bound = SdBox(p - kTroopBoxCentre, kTroopBoxHalf);
  if (bound > reach) return bound;
  float d = SdBox(p - kTroopCentre - Vec3{0, 0, 0.01f}, {kSheetHalfX, kSheetHalfY, 0.012f});
  *part = kSheet;
  for (int k = 0; k < int(std::size(kPainters)); ++k) {
    Part which;
    const float v = painter(p, k, t, &which);
    if (v < d) d = v, *part = which;
  }
  return std::min(d, reach);
}

float house(Vec3 q, float height) {
  const float body = SdBox(q - Vec3{0, 0, height * 0.5f}, {3.1f, 4, height * 0.5f});
  const float roofBox = SdBox(q - Vec3{0, 0, height + 1.6f}, {3.4f, 4.2f, 1.6f});
  const float roof =
      std::max(roofBox, (std::fabs(q.x) * 0.7f + (q.z - height) * 0.75f - 2.4f) * 0.9f);
  return std::min(body, roof);
}

// One row of houses, one to a cell of kHouseCell along it; `along` runs down the row,
// `across` through it, and `row` sets its houses' heights and colours apart. A roof reaches
// 0.1 into the next cells, so the houses on either side count too, and the houses beyond
// them are no nearer than the far ends of those cells.
constexpr float kHouseCell = 6.6f;
float houseRow(float along, float across, float z, int row, float* wallHue) {
  const int i = int(std::floor(along / kHouseCell));
  const float f = along - i * kHouseCell;
  float d = std::min(f + kHouseCell, 2 * kHouseCell - f) - 0.1f;
  for (int k = i - 1; k <= i + 1; ++k) {
    const float h = 8 + 4 * Hash3(k, row, 0, 7);
    const float v = house(Vec3{along - (k + 0.5f) * kHouseCell, across, z}, h);
    if (v < d) d = v, *wallHue = Hash3(k, row, 1, 7);
  }
  return d;
}

// Rows of houses: behind the square (along y) and on both sides (along x).
float houses(Vec3 p, float* wallHue) {
  float d = houseRow(p.y, p.x - 44, p.z, 0, wallHue);
  for (float side : {1.0f, -1.0f}) {
    float hue = 0;
    const float v = houseRow(p.x, side * p.y - 24, p.z, side > 0 ? 1 : 2, &hue);
    if (v < d) d = v, *wallHue = hue;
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

// The cobbles of the square, filtered: `footprint` is the width of ground one pixel covers.
// Where a pixel covers a good part of a stone, the joints and the stones' shades blend into
// their average instead of beating against the pixel grid.
Vec3 cobbles(Vec3 p, float footprint) {
  constexpr float kStone = 0.45f;
  const float row = std::floor(p.x / kStone);
  const float u = p.y / kStone + row * 0.5f;
  const float fu = u - std::floor(u), fv = p.x / kStone - row;
  const float cells = footprint / kStone;
  const float joint = Smoothstep(0.0f, std::max(0.12f, cells),
                                 std::min(std::min(fu, 1 - fu), std::min(fv, 1 - fv)));
  const float stone = Hash3(int(std::floor(u)), int(row), 0, 3);
  const float detail = 1 - Smoothstep(0.15f, 0.6f, cells);
  return Rgb(170, 160, 145) * (0.8f + 0.25f * std::lerp(0.5f, stone, detail)) *
         (0.7f + 0.3f * std::lerp(0.8f, joint, detail));
}

// Beyond this distance a shadow ray (k = 12 over at most 25) or an occlusion sample (0.35)
// is not darkened by what it passes.
constexpr float kSoftReach = 2.5f;

struct Scene {
  float t = 0;               // the troop's animation phase
  float pixelAngle = 0;      // the angle one pixel of the rendered view spans, in radians
  float troopReach = 0.05f;  // see troop()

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
    Part which = kTroop;
    const float v = troop(p, t, troopReach, &which);
    take(v, which);
    *hue = wallHue;
    return d;
  }
  float operator()(Vec3 p) const {
    Part part;
    float hue;
    return parts(p, &part, &hue);
  }

  Vec3 albedo(Vec3 p, Vec3 n, Part part, float hue, float footprint) const {
    switch (part) {
      case kGround:
        return cobbles(p, footprint);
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
      case kBrush:
        return Rgb(95, 60, 35);
      case kTuft:
        return Rgb(225, 200, 150);  // dry: not a drop of paint on it yet
      case kSheet:
        return Rgb(245, 243, 235);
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

  Hit march(const Ray& ray) const { return March(*this, ray.origin, ray.dir, 0.0f, 120, 180); }

  // The labelled object a ray shows, met as shade() meets it.
  Labelled objectAlong(const Ray& ray) const {
    const Hit hit = march(ray);
    if (!hit.hit) return kUnlabelled;
    Part part;
    float hue;
    parts(ray.origin + ray.dir * hit.t, &part, &hue);
    return labelledOf(part);
  }

  Vec3 shade(const Ray& ray) const {
    const Hit hit = march(ray);
    if (!hit.hit) return kSky(ray.dir);
    const Vec3 p = ray.origin + ray.dir * hit.t;
    Part part;
    float hue;
    parts(p, &part, &hue);
    const Vec3 n = Normal(*this, p, 0.003f);
    // A pixel's footprint on the surface stretches as the ray grazes it.
    const float footprint = hit.t * pixelAngle / std::max(std::fabs(Dot(ray.dir, n)), 0.1f);
    const float sun = std::max(Dot(n, kSunDir), 0.0f);
    // Shadows are cast by the troop at rest: its sway is too small to see in them, and a
    // moving shadow's soft edge would reach far over the cobbles, beyond the troop's piece.
    Scene atRest = *this;
    atRest.t = 0;
    atRest.troopReach = kSoftReach;
    const float shadow = sun > 0 ? SoftShadow(atRest, p + n * 0.02f, kSunDir, 25, 18, 12) : 0;
    Scene exact = *this;
    exact.troopReach = kSoftReach;
    const float ao = Occlusion(exact, p, n, 0.35f);  // within the crowd's cell margin
    Vec3 c = albedo(p, n, part, hue, footprint) *
             (kDaylight.sunColour * (2.4f * sun * shadow) + kDaylight(n) * (0.7f * ao));
    if (part == kWater) c += kSky(ray.dir - n * (2 * Dot(ray.dir, n))) * 0.35f;
    return Fog(c, kDaylight.horizon, hit.t, 0.006f);
  }
};

// The square at troop phase t, as seen through `view` rendered `width` pixels wide.
Scene sceneFor(const View& view, int width, float t = 0) {
  Scene scene;
  scene.t = t;
  scene.pixelAngle = 2 * std::tan(view.fovDeg * std::numbers::pi_v<float> / 360) / width;
  return scene;
}

std::vector<Vec3> troopPoints() { return BoxPoints(kTroopBoxCentre, kTroopBoxHalf); }

// The troop's piece: frames of one cycle, rendered over this part of the view.
constexpr int kTroopFrames = 8;
Rect troopRegion() {
  return Clipped(Grown(ViewArea(troopPoints(), kView, kWidth, kHeight), 24),
                 {0, 0, kWidth, kHeight});
}

ObjectMap mapSquare(float t, Rect region) {
  const Scene scene = sceneFor(kView, kWidth, t);
  return MapView([&](const Ray& r) { return scene.objectAlong(r); }, kView, kWidth, kHeight,
                 region);
}

}  // namespace

std::vector<Shape> WimpfenShapes() {
  const Scene scene = sceneFor(kView, kWidth);
  return {{"square", scene, [scene](const Ray& ray) { return scene.march(ray); },
           [scene](const Ray& ray) { return scene.shade(ray); },
           [](double fx, double fy) {
             return ViewRay(kView, kWidth, kHeight, fx * kWidth, fy * kHeight);
           }}};
}

std::vector<ShownObject> WimpfenObjects() {
  const ObjectMap picture = mapSquare(0, {0, 0, kWidth, kHeight});
  PixelMask troop = picture.Of(kTroopObject);
  for (int i = 1; i < kTroopFrames; ++i)
    troop.Add(mapSquare(float(i) / kTroopFrames, troopRegion()).Of(kTroopObject));
  // The square's masters test the fountain's zone, then the town hall's, then the troop's.
  return {{"wimpfen/expl1", picture.Of(kFountainObject)},
          {"wimpfen/expl2", picture.Of(kHallObject)},
          {"wimpfen/troop", troop}};
}

Picture RenderWimpfenView(int width, int height) {
  const Scene scene = sceneFor(kView, width);
  return RenderView([&](const Ray& r) { return scene.shade(r); }, kView, width, height,
                    {0, 0, width, height});
}

Error MakeWimpfen(const Output& out) {
  const Picture picture = RenderWimpfenView(kWidth, kHeight);
  if (Error err = out.Picture(picture, "animages/wimpfen/wimpfen.webp")) return err;

  // The troop: frames of one cycle, cut from the same view; the first is the flat picture's.
  const Rect region = troopRegion();
  std::vector<Picture> frames;
  for (int i = 0; i < kTroopFrames; ++i) {
    const Scene scene = sceneFor(kView, kWidth, float(i) / kTroopFrames);
    frames.push_back(
        RenderView([&](const Ray& r) { return scene.shade(r); }, kView, kWidth, kHeight, region));
  }
  // The piece holds the troop's box as well as its changes.
  const Rect box = ViewArea(troopPoints(), kView, kWidth, kHeight);
  const Result<Rect> area = ChangedArea(frames, region, 4, box, {0, 0, kWidth, kHeight});
  if (!area) return area.error();
  for (Picture& frame : frames) frame = CropTo(frame, region, *area);
  if (Error err = out.Frames(frames, "animages/wimpfen/troop.png")) return err;
  const Rect placed = Centred(*area, kWidth, kHeight);
  if (Error err = out.Piece("wimpfen", "troop", placed.x, placed.y)) return err;

  // Where two zones hold the pointer the later one names it, so each zone spares what shows of
  // the objects before it.
  PixelMask spared(kWidth, kHeight);
  for (const ShownObject& object : WimpfenObjects()) {
    std::vector<Rect> rects = ZoneOver(object.shown, spared);
    for (Rect& r : rects) r = Centred(r, kWidth, kHeight);
    if (Error err = out.Zone(object.zone, rects)) return err;
    spared.Add(object.shown);
  }

  // The troop's portrait: a close look at two of the painters.
  const View close{{5.2f, -3.2f, 2.0f},
                   Normalize(kTroopCentre + Vec3{0, 0.4f, 1.6f} - Vec3{5.2f, -3.2f, 2.0f}),
                   {0, 0, 1},
                   40};
  const Scene scene = sceneFor(close, 112);
  return out.Picture(
      RenderView([&](const Ray& r) { return scene.shade(r); }, close, 112, 128, {0, 0, 112, 128}),
      "animages/wimpfen/troop_talk.png");
}

}  // namespace talvinor::content::scene

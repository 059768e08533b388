#include <cmath>
#include <numbers>

#include "content/scene/bounds.hpp"
#include "content/scene/march.hpp"
#include "content/scene/panorama.hpp"
#include "content/scene/piece_area.hpp"
#include "content/scene/scenes_internal.hpp"
#include "content/scene/sky.hpp"

// The tower: a round room of brick with slit windows, a book on a lectern and a wooden
// door, the room of the dormouse's blue drawing; and the roof above it, a round platform with
// battlements high over fields and woods, the hatch of the stair behind and the morning sun
// low ahead.
namespace talvinor::content::scene {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kFloor = -1.6f;
constexpr float kRadius = 4.0f;

Vec3 atYaw(float yawDeg, float distance, float z) {
  const Vec3 d = DirectionOfOrient(yawDeg, 0);
  return {d.x * distance, d.y * distance, z};
}

float bricks(Vec3 p) {
  const float a = std::atan2(p.y, p.x) * kRadius;
  const float row = std::floor(p.z / 0.3f);
  const float u = a / 0.6f + row * 0.5f;
  const float fu = u - std::floor(u), fv = p.z / 0.3f - row;
  const float joint = Smoothstep(0.0f, 0.08f, std::min(std::min(fu, 1 - fu), std::min(fv, 1 - fv)));
  return (0.75f + 0.3f * Hash3(int(std::floor(u)), int(row), 0, 4)) * (0.55f + 0.45f * joint);
}

// ---- The room ----

constexpr float kDoorYaw = 100;
const Vec3 kDoor = atYaw(kDoorYaw, kRadius, kFloor + 1.15f);  // the doorway's centre
constexpr float kDoorHalfW = 0.65f, kDoorHalfH = 1.15f;
const Vec3 kLectern = atYaw(-90, 2.1f, kFloor);
const float kWindowYaws[] = {10, -160, 170, -40};
const Vec3 kLamp{0, 0, 2.4f};

// A place in the wall with its axes: across the wall, out of the room, and up.
struct WallFrame {
  Vec3 centre, across, out;

  explicit WallFrame(Vec3 at)
      : centre(at),
        across(Cross(Vec3{0, 0, 1}, Normalize(Vec3{at.x, at.y, 0}))),
        out(Normalize(Vec3{at.x, at.y, 0})) {}
  Vec3 local(Vec3 p) const {
    const Vec3 q = p - centre;
    return {Dot(q, across), Dot(q, out), q.z};
  }
};

// Worked out once: the distance function runs billions of times.
const WallFrame kDoorFrame(kDoor);
const WallFrame kWindows[] = {WallFrame(atYaw(kWindowYaws[0], kRadius, 1.2f)),
                              WallFrame(atYaw(kWindowYaws[1], kRadius, 1.2f)),
                              WallFrame(atYaw(kWindowYaws[2], kRadius, 1.2f)),
                              WallFrame(atYaw(kWindowYaws[3], kRadius, 1.2f))};

// The lectern's slanted top faces the middle of the room.
const Vec3 kLecternToward = Normalize(Vec3{-kLectern.x, -kLectern.y, 0});
const Vec3 kLecternSide = Cross(Vec3{0, 0, 1}, kLecternToward);
const float kLecternCos = std::cos(0.6f), kLecternSin = std::sin(0.6f);

// Coordinates on the lectern's slanted top: x across, y down the slope towards the middle of
// the room, z out of the top.
Vec3 lecternTop(Vec3 p) {
  const Vec3 t = p - kLectern - Vec3{0, 0, 1.1f};
  const float along = Dot(t, kLecternToward);
  return {Dot(t, kLecternSide), along * kLecternCos - t.z * kLecternSin,
          along * kLecternSin + t.z * kLecternCos};
}

// The open book's two stacks of pages: each bulges a little and dips into the gutter at x 0.
constexpr float kPagesHalfW = 0.34f, kPagesHalfH = 0.23f;
float openPages(Vec3 top) {
  const float u = top.x / kPagesHalfW;
  const float surface =
      0.1f + 0.012f * (1 - u * u) - 0.02f * std::exp(-(top.x * top.x) / (0.03f * 0.03f));
  const float block = SdBox(top - Vec3{0, 0, 0.07f}, {kPagesHalfW, kPagesHalfH, 0.04f});
  return std::max(block, (top.z - surface) * 0.8f);  // the gutter's slope is steeper than 1
}

// The book's small, careful handwriting: rows of letters from the left edge of each page's
// text, with gaps between the words, the last row of a paragraph ending short; y grows down
// the page. 1 where ink lies on the page, 0 on bare paper.
float writing(float x, float y) {
  constexpr float kGutter = 0.035f, kEdge = 0.03f, kTop = 0.035f, kRow = 0.026f, kLetter = 0.011f;
  constexpr float kWidth = kPagesHalfW - kEdge - kGutter;
  const int page = x < 0 ? 0 : 1;
  const float along = x - (page == 0 ? -(kPagesHalfW - kEdge) : kGutter);
  const float down = y + kPagesHalfH - kTop;
  if (along < 0 || along > kWidth || down < 0 || down > 2 * (kPagesHalfH - kTop)) return 0;
  const int row = int(down / kRow), letter = int(along / kLetter);
  const float inRow = down / kRow - float(row), inLetter = along / kLetter - float(letter);
  const float rowEnd = Hash3(row, page, 0, 51) < 0.2f ? 0.3f + 0.5f * Hash3(row, page, 1, 51) : 1;
  if (along > rowEnd * kWidth) return 0;
  if (Hash3(letter, row, page, 52) < 0.18f) return 0;                 // a gap between words
  const float tall = Hash3(letter, row, page, 53) > 0.7f ? 0.2f : 0;  // letters that reach up
  return inLetter > 0.15f && inLetter < 0.8f && inRow > 0.3f - tall && inRow < 0.72f ? 1 : 0;
}

// Coordinates of the doorway: x across, y out of the room, z up from its centre.
Vec3 doorLocal(Vec3 p) { return kDoorFrame.local(p); }

// How far the open door's daylight reaches into the room.
constexpr float kDoorLightReach = 1.8f;

// The room is the one of the dormouse's drawing: blue lines go round the doorway and the
// windows and along the wall, a little shaky, as drawn by a rolling globe.
const Vec3 kBluePaint = Rgb(40, 75, 200);
bool outlined(Vec3 local, float halfW, float halfH) {
  const float outside = std::max(std::fabs(local.x) - halfW, std::fabs(local.z) - halfH) +
                        0.012f * std::sin(local.x * 23 + local.z * 17);
  return local.y > -0.3f && local.y < 0.05f && outside > 0.05f && outside < 0.1f;  // this wall only
}
bool blueLines(Vec3 p) {
  if (outlined(doorLocal(p), kDoorHalfW, kDoorHalfH)) return true;
  for (const WallFrame& w : kWindows)
    if (outlined(w.local(p), 0.12f, 0.7f)) return true;
  const float wave = kFloor + 0.35f + 0.06f * std::sin(std::atan2(p.y, p.x) * 7);
  return std::fabs(p.z - wave) < 0.035f;
}

float doorway(Vec3 l) {
  const float box = SdBox(l, {kDoorHalfW, 1.0f, kDoorHalfH});
  return box;
}

enum RoomPart { kWall, kFloorPart, kCeiling, kDoorPanel, kLecternPart, kBookPage, kBookCover };

struct Room {
  float doorAngle = 0;  // degrees, 0 closed; the door swings into the room

  // A point of the doorway in the leaf's own coordinates: the leaf is hinged at the doorway's
  // left edge on the wall's inner face and swings into the room.
  Vec3 leafLocal(Vec3 l) const {
    return RotateZ(l - Vec3{-kDoorHalfW, 0.02f, 0}, doorAngle * kPi / 180);
  }
  float panel(Vec3 l) const {
    return SdBox(leafLocal(l) - Vec3{kDoorHalfW, 0.06f, 0},
                 {kDoorHalfW - 0.02f, 0.05f, kDoorHalfH - 0.02f});
  }

  float parts(Vec3 p, RoomPart* part) const {
    const float r = std::sqrt(p.x * p.x + p.y * p.y);
    float wall = std::max(kRadius - r, r - kRadius - 0.5f);
    const Vec3 l = doorLocal(p);
    // The openings reach 1 into the room: points further in are outside all of them.
    if (r > kRadius - 1) {
      wall = std::max(wall, -doorway(l));
      for (const WallFrame& w : kWindows)
        wall = std::max(wall, -SdBox(w.local(p), {0.12f, 1, 0.7f}));
    }
    float d = wall;
    *part = kWall;
    auto take = [&](float v, RoomPart which) {
      if (v < d) d = v, *part = which;
    };
    take(p.z - kFloor, kFloorPart);
    take(3.2f - p.z, kCeiling);
    take(panel(l), kDoorPanel);
    const Vec3 q = p - kLectern;
    // Lectern and book lie within 1 of this point; from further away they cannot be nearest.
    if (Length(q - Vec3{0, 0, 0.65f}) - 1 >= d) return d;
    take(std::min(SdCylinderZ(q - Vec3{0, 0, 0.5f}, 0.08f, 0.5f),
                  SdCylinderZ(q - Vec3{0, 0, 0.03f}, 0.3f, 0.03f)),
         kLecternPart);
    // The slanted top, tilted up towards the middle of the room, and the open book on it.
    const Vec3 top = lecternTop(p);
    take(SdBox(top, {0.4f, 0.3f, 0.04f}), kLecternPart);
    take(SdBox(top - Vec3{0, 0, 0.06f}, {0.36f, 0.25f, 0.015f}), kBookCover);
    take(openPages(top), kBookPage);
    return d;
  }
  float operator()(Vec3 p) const {
    RoomPart part;
    return parts(p, &part);
  }

  Vec3 shade(const Ray& ray) const {
    const Hit hit = March(*this, ray.origin, ray.dir, 0.0f, 12, 120);
    const Vec3 p = ray.origin + ray.dir * hit.t;
    if (!hit.hit || std::sqrt(p.x * p.x + p.y * p.y) > kRadius + 0.45f)
      return Rgb(255, 235, 200) * 2.2f;  // daylight beyond the door and the windows
    RoomPart part;
    parts(p, &part);
    const Vec3 n = Normal(*this, p, 0.002f);
    Vec3 albedo;
    switch (part) {
      case kWall:
        albedo = blueLines(p) ? kBluePaint : Rgb(165, 120, 95) * bricks(p);
        break;
      case kFloorPart: {
        const float plank = std::floor((p.x + p.y * 0.1f) / 0.35f);
        albedo = Rgb(120, 85, 55) * (0.75f + 0.3f * Hash3(int(plank), 0, 0, 9)) *
                 (0.85f + 0.2f * Noise3(p * Vec3{2, 20, 1}, 3));
        break;
      }
      case kCeiling:
        albedo = Rgb(90, 70, 55);
        break;
      case kDoorPanel: {
        const Vec3 l = leafLocal(doorLocal(p));
        const float board = std::fabs(std::sin(l.x * 14));
        albedo = Rgb(110, 70, 40) * (0.7f + 0.3f * board) *
                 (0.85f + 0.2f * Noise3(Vec3{l.x * 30, 0, l.z * 2}, 6));
        if (std::fabs(l.z - 0.3f) < 0.05f || std::fabs(l.z + 0.6f) < 0.05f)
          albedo = Rgb(50, 50, 55);  // iron bands
        break;
      }
      case kLecternPart:
        albedo = Rgb(100, 60, 35);
        break;
      case kBookCover:
        albedo = Rgb(140, 30, 35);
        break;
      case kBookPage: {
        const Vec3 top = lecternTop(p);
        albedo = Mix(Rgb(240, 230, 205), Rgb(45, 35, 45), 0.8f * writing(top.x, top.y));
        break;
      }
    }
    const Vec3 toLamp = kLamp - p;
    const float dist = Length(toLamp);
    const Vec3 l = toLamp / dist;
    const float diffuse = std::max(Dot(n, l), 0.0f);
    const float shadow = diffuse > 0 ? SoftShadow(*this, p + n * 0.01f, l, dist - 0.2f, 20, 12) : 0;
    const float ao = Occlusion(*this, p, n, 0.5f);
    Vec3 light = Rgb(255, 200, 140) * (8.0f * diffuse * shadow / (1 + dist * dist * 0.4f)) +
                 Rgb(110, 110, 130) * (0.35f * ao);
    // Daylight falling in through the door and the windows.
    for (float yaw : kWindowYaws) {
      const Vec3 w = atYaw(yaw, kRadius, 1.2f) - p;
      light += Rgb(255, 235, 200) *
               (0.6f * std::max(Dot(n, Normalize(w)), 0.0f) / (1 + Dot(w, w) * 0.3f));
    }
    // Daylight through the open door falls only near it, so the door's piece can hold it.
    const Vec3 toDoor = kDoor - p;
    const float reach = Clamp01(1 - Dot(toDoor, toDoor) / (kDoorLightReach * kDoorLightReach));
    light += Rgb(255, 235, 200) * (1.5f * std::sin(doorAngle * kPi / 180 * 0.9f) * reach * reach *
                                   std::max(Dot(n, Normalize(toDoor)), 0.0f));
    return albedo * light;
  }
};

// ---- The roof ----

const Vec3 kHatch = atYaw(180, 2.0f, kFloor);
constexpr float kHatchHalf = 0.6f;
// Early morning: the sun stands low ahead, where the way on leads.
const Sky kRoofSky{Rgb(60, 115, 205),         Rgb(240, 210, 180),       Rgb(120, 140, 110),
                   DirectionOfOrient(20, 16), Vec3{1.0f, 0.86f, 0.66f}, 0.45f};

// The sky with the morning sun's wide halo, which the way on is.
Vec3 morningSky(Vec3 dir) {
  const float sun = std::max(Dot(dir, kRoofSky.sunDir), 0.0f);
  return kRoofSky(dir) + kRoofSky.sunColour * (0.9f * std::pow(sun, 80.0f));
}
constexpr float kLand = -45;

enum RoofPart { kStone, kParapet, kStair };

// The stair down inside the hatch, h relative to the hatch: one block per step, each reaching
// down to the stair's foot, stepping down towards the middle of the roof.
float stair(Vec3 h) {
  constexpr int kSteps = 5;
  constexpr float kTread = 2 * kHatchHalf / kSteps, kRise = 0.22f, kFoot = -2.0f;
  float d = 1e9f;
  for (int i = 0; i < kSteps; ++i) {
    const float top = -0.3f - kRise * i;
    const Vec3 centre{-kHatchHalf + kTread * (i + 0.5f), 0, (top + kFoot) / 2};
    d = std::min(d, SdBox(h - centre, {kTread / 2, kHatchHalf, (top - kFoot) / 2}));
  }
  return d;
}

float roofParts(Vec3 p, RoofPart* part) {
  const float r = std::sqrt(p.x * p.x + p.y * p.y);
  const Vec3 h = p - kHatch;
  float slab = std::max(std::max(r - kRadius - 0.3f, p.z - kFloor), -(p.z - kFloor + 1.0f));
  slab = std::max(slab, -SdBox(h, {kHatchHalf, kHatchHalf, 2}));
  const float stairs = stair(h);
  float parapet = std::max(std::fabs(r - kRadius) - 0.25f, p.z - kFloor - 1.1f);
  parapet = std::max(parapet, -(p.z - kFloor + 1));
  const float a = std::atan2(p.y, p.x) * 12 / kPi;
  const float crenel = std::fabs(a - std::round(a)) - 0.3f;  // gaps between the merlons
  parapet = std::max(parapet, -std::max(crenel * 1.1f, kFloor + 0.7f - p.z));
  float d = slab;
  *part = kStone;
  if (parapet < d) d = parapet, *part = kParapet;
  if (stairs < d) d = stairs, *part = kStair;
  return d;
}
float roof(Vec3 p) {
  RoofPart part;
  return roofParts(p, &part);
}

Vec3 land(const Ray& ray) {
  const float t = (kLand - ray.origin.z) / ray.dir.z;
  const Vec3 p = ray.origin + ray.dir * t;
  const float fields = Fbm3(p * 0.01f, 4, 3), woods = Noise3(p * 0.05f, 5);
  Vec3 c = Mix(Rgb(110, 150, 70), Rgb(170, 160, 90), fields);
  if (woods > 0.6f) c = Rgb(50, 90, 45);
  c = c * (0.6f + 0.6f * kRoofSky.sunDir.z);
  return Fog(c, kRoofSky.horizon, t, 0.0015f);  // clear enough to see the fields below
}

Vec3 shadeRoof(const Ray& ray) {
  const Hit hit = March(roof, ray.origin, ray.dir, 0.0f, 14, 100);
  if (!hit.hit) return ray.dir.z < -0.02f ? land(ray) : morningSky(ray.dir);
  const Vec3 p = ray.origin + ray.dir * hit.t;
  RoofPart part;
  roofParts(p, &part);
  const Vec3 n = Normal(roof, p, 0.002f);
  Vec3 albedo = Rgb(160, 150, 140) * (0.75f + 0.35f * Fbm3(p * 3, 3, 2));
  if (part == kStone) {
    const float fx = p.x / 0.7f - std::floor(p.x / 0.7f), fy = p.y / 0.7f - std::floor(p.y / 0.7f);
    albedo =
        albedo *
        (0.6f + 0.4f * Smoothstep(0, 0.06f, std::min(std::min(fx, 1 - fx), std::min(fy, 1 - fy))));
  }
  if (part == kParapet) albedo = Rgb(165, 120, 95) * bricks(p);
  const float sun = std::max(Dot(n, kRoofSky.sunDir), 0.0f);
  const float shadow = sun > 0 ? SoftShadow(roof, p + n * 0.01f, kRoofSky.sunDir, 8, 20, 10) : 0;
  const float ao = Occlusion(roof, p, n, 0.6f);
  // Down in the hatch the light comes from the bright sky low around it, not the blue above.
  const Vec3 ambient = part == kStair ? Mix(kRoofSky.horizon, kRoofSky(n), 0.3f) : kRoofSky(n);
  Vec3 c = albedo * (kRoofSky.sunColour * (2.3f * sun * shadow) + ambient * (0.7f * ao));
  if (part == kStair) c = c * Smoothstep(-2.8f, kFloor, p.z);  // darker down the stair
  return c;
}

// Points of the doorway's own frame (x across, y out of the room, z up from its centre).
std::vector<Vec3> doorPoints(std::initializer_list<float> xs, std::initializer_list<float> ys,
                             std::initializer_list<float> zs) {
  std::vector<Vec3> points;
  for (float x : xs)
    for (float y : ys)
      for (float z : zs)
        points.push_back(kDoor + kDoorFrame.across * x + kDoorFrame.out * y + Vec3{0, 0, z});
  return points;
}

}  // namespace

Error MakeTowerRoom(const Output& out) {
  Room closed;
  if (Error err = out.Picture(
          RenderPanorama([&](const Ray& r) { return closed.shade(r); }, {}, FullPanorama()),
          "animages/toweroom/toweroom.webp"))
    return err;

  const std::vector<Rect> doorArea = PanoramaArea(
      doorPoints({-kDoorHalfW, kDoorHalfW}, {-0.05f, 0.3f}, {-kDoorHalfH, kDoorHalfH}), {});
  // Where the swinging leaf, its shadow and the daylight it lets in can reach.
  const Rect region = Grown(
      PanoramaArea(doorPoints({-2.2f, 2.2f}, {-3.0f, 0.3f}, {-kDoorHalfH, kDoorHalfH + 0.4f}), {})
          .front(),
      16);
  std::vector<Picture> frames;
  constexpr int kFrames = 10;
  for (int i = 0; i < kFrames; ++i) {
    Room room;
    room.doorAngle = 95.0f * i / (kFrames - 1);
    frames.push_back(RenderPanorama([&](const Ray& r) { return room.shade(r); }, {}, region));
  }
  const Result<Rect> piece = ChangedArea(frames, region, 4, doorArea.front(), FullPanorama());
  if (!piece) return piece.error();
  for (Picture& frame : frames) frame = CropTo(frame, region, *piece);
  if (Error err = out.Frames(frames, "animages/toweroom/door.webp")) return err;
  if (Error err = out.Picture(frames.back(), "animages/toweroom/door_opened.webp")) return err;
  if (Error err = out.Piece("toweroom", "door", piece->x, piece->y)) return err;
  if (Error err = out.Zone("toweroom/door", doorArea)) return err;
  return out.Zone("toweroom/book",
                  PanoramaArea(BoxPoints(kLectern + Vec3{0, 0, 1.15f}, {0.4f, 0.4f, 0.2f}), {}));
}

Error MakeTowerRoof(const Output& out) {
  if (Error err = out.Picture(RenderPanorama(shadeRoof, {}, FullPanorama()),
                              "animages/toweroof/toweroof.webp"))
    return err;
  // The way on is not back down the stair but up, into the morning sun.
  return out.Zone("toweroof/exit_room",
                  PanoramaArea(BoxPoints(kRoofSky.sunDir * 50, {4.5f, 4.5f, 4.5f}), {}));
}

}  // namespace talvinor::content::scene

#include <cmath>
#include <numbers>

#include "content/scene/bounds.hpp"
#include "content/scene/march.hpp"
#include "content/scene/panorama.hpp"
#include "content/scene/scenes_internal.hpp"
#include "content/scene/sky.hpp"

// The tower: a round room of brick with slit windows, a book on a lectern and a wooden
// door, and the roof above it, a round platform with battlements high over the land,
// with the hatch of the stair down.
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
const float kLecternCos = std::cos(0.5f), kLecternSin = std::sin(0.5f);

// Coordinates of the doorway: x across, y out of the room, z up from its centre.
Vec3 doorLocal(Vec3 p) { return kDoorFrame.local(p); }

float doorway(Vec3 l) {
  const float box = SdBox(l, {kDoorHalfW, 1.0f, kDoorHalfH});
  return box;
}

enum RoomPart { kWall, kFloorPart, kCeiling, kDoorPanel, kLecternPart, kBookPage, kBookCover };

struct Room {
  float doorAngle = 0;  // degrees, 0 closed; the door opens outwards

  float panel(Vec3 l) const {
    // Hinged at the doorway's left edge, on the outer face of the wall.
    Vec3 h = l - Vec3{-kDoorHalfW, 0.25f, 0};
    const float a = doorAngle * kPi / 180;
    h = RotateZ(h, a);
    return SdBox(h - Vec3{kDoorHalfW, 0, 0}, {kDoorHalfW - 0.02f, 0.06f, kDoorHalfH - 0.02f});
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
    // The slanted top, facing the middle of the room, and the open book on it.
    const Vec3 toward = kLecternToward, side = kLecternSide;
    const Vec3 t = q - Vec3{0, 0, 1.1f};
    const float c = kLecternCos, s = kLecternSin;
    const Vec3 top{Dot(t, side), Dot(t, toward) * c + t.z * s, -Dot(t, toward) * s + t.z * c};
    take(SdBox(top, {0.4f, 0.3f, 0.04f}), kLecternPart);
    take(SdBox(top - Vec3{0, 0, 0.06f}, {0.36f, 0.25f, 0.015f}), kBookCover);
    const float pages =
        SdBox(top - Vec3{0, 0, 0.09f}, {0.34f, 0.23f, 0.02f}) + 0.02f * std::fabs(top.x);
    take(pages, kBookPage);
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
        albedo = Rgb(165, 120, 95) * bricks(p);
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
        const Vec3 l = doorLocal(p);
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
      case kBookPage:
        albedo = Rgb(240, 230, 205);
        break;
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
    const Vec3 toDoor = kDoor - p;
    light += Rgb(255, 235, 200) *
             (1.5f * std::sin(doorAngle * kPi / 180 * 0.9f) *
              std::max(Dot(n, Normalize(toDoor)), 0.0f) / (1 + Dot(toDoor, toDoor) * 0.3f));
    return albedo * light;
  }
};

// ---- The roof ----

const Vec3 kHatch = atYaw(180, 2.0f, kFloor);
constexpr float kHatchHalf = 0.6f;
const Sky kRoofSky{Rgb(50, 110, 210),        Rgb(200, 215, 235),
                   Rgb(120, 140, 110),       Normalize(Vec3{0.5f, -0.4f, 0.6f}),
                   Vec3{1.0f, 0.93f, 0.82f}, 0.5f};
constexpr float kLand = -45;

enum RoofPart { kStone, kParapet, kStair };

float roofParts(Vec3 p, RoofPart* part) {
  const float r = std::sqrt(p.x * p.x + p.y * p.y);
  const Vec3 h = p - kHatch;
  float slab = std::max(std::max(r - kRadius - 0.3f, p.z - kFloor), -(p.z - kFloor + 1.0f));
  slab = std::max(slab, -SdBox(h, {kHatchHalf, kHatchHalf, 2}));
  // Steps going down inside the hatch.
  const float step = std::floor((h.x + kHatchHalf) / 0.25f);
  const float stairs = std::max(SdBox(h - Vec3{0, 0, -1.2f}, {kHatchHalf, kHatchHalf, 0.8f}),
                                h.z + 0.25f + step * 0.22f);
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
  return Fog(c, kRoofSky.horizon, t, 0.004f);
}

Vec3 shadeRoof(const Ray& ray) {
  const Hit hit = March(roof, ray.origin, ray.dir, 0.0f, 14, 100);
  if (!hit.hit) return ray.dir.z < -0.02f ? land(ray) : kRoofSky(ray.dir);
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
  Vec3 c = albedo * (kRoofSky.sunColour * (2.3f * sun * shadow) + kRoofSky(n) * (0.7f * ao));
  if (part == kStair) c = c * Smoothstep(-2.8f, kFloor, p.z);  // darker down the stair
  return c;
}

}  // namespace

Error MakeTowerRoom(const Output& out) {
  Room closed;
  if (Error err = out.Picture(
          RenderPanorama([&](const Ray& r) { return closed.shade(r); }, {}, FullPanorama()),
          "animages/toweroom/toweroom.webp"))
    return err;
  const Vec3 out2 = Normalize(Vec3{kDoor.x, kDoor.y, 0});
  const Vec3 across = Cross(Vec3{0, 0, 1}, out2);

  std::vector<Vec3> corners;
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-0.05f, 0.3f})
      for (float sz : {-1.0f, 1.0f})
        corners.push_back(kDoor + across * (sx * kDoorHalfW) + out2 * sy +
                          Vec3{0, 0, sz * kDoorHalfH});
  const std::vector<Rect> doorArea = PanoramaArea(corners, {});
  const Rect piece = Grown(doorArea.front(), 3);
  std::vector<Picture> frames;
  constexpr int kFrames = 10;
  for (int i = 0; i < kFrames; ++i) {
    Room room;
    room.doorAngle = 100.0f * i / (kFrames - 1);
    frames.push_back(RenderPanorama([&](const Ray& r) { return room.shade(r); }, {}, piece));
  }
  if (Error err = out.Frames(frames, "animages/toweroom/door.webp")) return err;
  if (Error err = out.Picture(frames.back(), "animages/toweroom/door_opened.webp")) return err;
  if (Error err = out.Piece("toweroom", "door", piece.x, piece.y)) return err;
  if (Error err = out.Zone("toweroom/door", doorArea)) return err;
  return out.Zone("toweroom/book",
                  PanoramaArea(BoxPoints(kLectern + Vec3{0, 0, 1.15f}, {0.4f, 0.4f, 0.2f}), {}));
}

Error MakeTowerRoof(const Output& out) {
  if (Error err = out.Picture(RenderPanorama(shadeRoof, {}, FullPanorama()),
                              "animages/toweroof/toweroof.webp"))
    return err;
  return out.Zone(
      "toweroof/exit_room",
      PanoramaArea(BoxPoints(kHatch + Vec3{0, 0, -0.3f}, {kHatchHalf, kHatchHalf, 0.3f}), {}));
}

}  // namespace talvinor::content::scene

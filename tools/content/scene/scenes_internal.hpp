#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/scene/march.hpp"
#include "content/scene/object_map.hpp"
#include "content/scene/picture.hpp"
#include "content/scene/render.hpp"
#include "core/error.hpp"

// What the scene makers share: where they write, and one maker per location.
namespace talvinor::content::scene {

// Writes the files of the scenes below the data folder.
struct Output {
  std::filesystem::path dataDir;

  [[nodiscard]] Error Picture(const scene::Picture& picture, const std::string& name) const;
  [[nodiscard]] Error Zone(const std::string& name, const std::vector<Rect>& rects) const;
  [[nodiscard]] Error Piece(const std::string& location, const std::string& name, int x,
                            int y) const;
  // A frame folder: name without extension, frames 0001, 0002, ... with its extension.
  [[nodiscard]] Error Frames(const std::vector<scene::Picture>& frames,
                             const std::string& name) const;
};

// The whole panorama as a render region.
inline Rect FullPanorama() { return {0, 0, 4096, 2048}; }

[[nodiscard]] Error MakePlaneSpheres(const Output& out);
[[nodiscard]] Error MakeWimpfen(const Output& out);
[[nodiscard]] Error MakeSponge(const Output& out);
[[nodiscard]] Error MakeCave(const Output& out);
[[nodiscard]] Error MakeTowerRoom(const Output& out);
[[nodiscard]] Error MakeTowerRoof(const Output& out);

// The ray of a panorama seen from the origin, at (fx, fy) in [0, 1) across and down it.
Ray PanoramaRay(double fx, double fy);

// A scene in one of the states its pictures show, as the generator's tests check it: its
// distance function, a ray marched as its shading marches it, and the colour a ray sees.
struct Shape {
  std::string name;
  std::function<float(Vec3)> distance;
  std::function<Hit(const Ray&)> march;
  Shader shade;
  // The ray of its picture at (fx, fy) in [0, 1) across and down; none for a panorama.
  std::function<Ray(double fx, double fy)> viewRay;

  bool IsPanorama() const { return !viewRay; }
  Ray RayAt(double fx, double fy) const { return viewRay ? viewRay(fx, fy) : PanoramaRay(fx, fy); }
};

// Every shape of every scene, in each state its pictures show.
std::vector<Shape> Shapes();
std::vector<Shape> PlaneSpheresShapes();
std::vector<Shape> WimpfenShapes();
std::vector<Shape> SpongeShapes();
std::vector<Shape> CaveShapes();
std::vector<Shape> TowerShapes();

// The town square as the flat picture shows it, at any size (the sponge hangs a painting of it).
Picture RenderWimpfenView(int width, int height);

// An object the game names under the pointer: its zone and the pixels of the flat picture that
// show it, in the picture or in any frame of its piece.
struct ShownObject {
  std::string zone;
  PixelMask shown;
};
// The square's named objects, in the order the game tests their zones: where two zones hold the
// pointer, the later one names it.
std::vector<ShownObject> WimpfenObjects();

}  // namespace talvinor::content::scene

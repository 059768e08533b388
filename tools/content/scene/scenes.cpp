/*
 * Writes scene output below the data folder and runs each location's maker in turn. Output joins
 * the names the makers give onto dataDir and passes them to the picture, zone, piece and frame
 * writers. MakeScenes calls the makers in a fixed order, stops at the first error and prints wall
 * and processor time for each. Shapes gathers the test shapes of every scene.
 */
#include "content/scene/scenes.hpp"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <utility>

#include "content/scene/bounds.hpp"
#include "content/scene/panorama.hpp"
#include "content/scene/scenes_internal.hpp"

namespace talvinor::content::scene {

Error Output::Picture(const scene::Picture& picture, const std::string& name) const {
  return WritePicture(picture, dataDir / name);
}

Error Output::Zone(const std::string& name, const std::vector<Rect>& rects) const {
  return WriteText(dataDir / "zones" / name, ZoneText(rects));
}

Error Output::Piece(const std::string& location, const std::string& name, int x, int y) const {
  return WriteText(dataDir / "pieces" / location / name, PieceText(x, y));
}

Error Output::Frames(const std::vector<scene::Picture>& frames, const std::string& name) const {
  const std::filesystem::path path(name);
  // For "animages/sponge/colorwell.webp" the folder is dataDir/animages/sponge/colorwell, and the
  // frames are 0001.webp, 0002.webp and so on.
  const std::filesystem::path folder = dataDir / path.parent_path() / path.stem();
  // A failure to remove, as when the folder does not exist yet, is ignored; the writes below
  // report their own errors.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);  // no stale frames beyond the new last one
  for (size_t i = 0; i < frames.size(); ++i) {
    char number[32];
    std::snprintf(number, sizeof number, "%04zu", i + 1);
    // The first frame that fails ends the loop, and the frames after it are not written.
    if (Error err = WritePicture(frames[i], folder / (number + path.extension().string())))
      return err;
  }
  return {};
}

// fx and fy are scaled to texel units, so fx = 0.5 looks along yaw 0 and fy = 0.5 at the horizon.
Ray PanoramaRay(double fx, double fy) { return {{}, DirectionAt(fx * kPanWidth, fy * kPanHeight)}; }

std::vector<Shape> Shapes() {
  std::vector<Shape> all;
  // The shapes come in this order, each scene's after the one before.
  for (auto shapes : {PlaneSpheresShapes, WimpfenShapes, SpongeShapes, CaveShapes, TowerShapes})
    for (Shape& shape : shapes()) all.push_back(std::move(shape));
  return all;
}

namespace {

// Processor time of all threads so far: the cost of a scene whatever the number of cores.
double coreSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
  // User and system time are added together.
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

Error MakeScenes(const std::filesystem::path& dataDir) {
  const Output out{dataDir};
  const std::pair<const char*, Error (*)(const Output&)> makers[] = {
      {"wimpfen", MakeWimpfen},    {"sponge", MakeSponge},      {"cave", MakeCave},
      {"toweroom", MakeTowerRoom}, {"toweroof", MakeTowerRoof}, {"planesph", MakePlaneSpheres},
  };
  for (const auto& [name, make] : makers) {
    const auto start = std::chrono::steady_clock::now();
    const double startCore = coreSeconds();
    // A failing maker ends the run: later makers do not run, and nothing is printed for it.
    if (Error err = make(out)) return err;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("    scene %-10s %6.1f s %7.1f core-s\n", name, seconds, coreSeconds() - startCore);
  }
  return {};
}

}  // namespace talvinor::content::scene

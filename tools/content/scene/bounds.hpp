#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/scene/render.hpp"
#include "content/scene/vec.hpp"
#include "core/error.hpp"

// Zones and piece positions are derived from the shapes the scenes draw: the points of an
// object's bounding shape are projected into the picture and their extent becomes the area.
namespace talvinor::content::scene {

// Points spread over the surface of a box (n x n per face), enough to bound its projection.
std::vector<Vec3> BoxPoints(Vec3 centre, Vec3 half, int n = 9);

// The texel rectangle(s) covering the points seen from eye; an area across the seam between
// column 4095 and column 0 comes back as two rectangles, the one ending at 4096 first.
std::vector<Rect> PanoramaArea(const std::vector<Vec3>& points, Vec3 eye);
// The smallest rectangle of a width x height view that covers the points, clipped to it.
Rect ViewArea(const std::vector<Vec3>& points, const View& view, int width, int height);
// A rectangle of picture pixels in the coordinates of a picture centred on the screen.
Rect Centred(Rect r, int width, int height);
// A rectangle grown by m on every side.
Rect Grown(Rect r, int m);
// The part of r that lies within bounds.
Rect Clipped(Rect r, Rect bounds);

// The text of a zone file: one rectangle per line, "x y w h" and a line feed.
std::string ZoneText(const std::vector<Rect>& rects);
// The text of a piece file: "x y" and a line feed.
std::string PieceText(int x, int y);
// Writes a text file, making the parent folders.
[[nodiscard]] Error WriteText(const std::filesystem::path& path, const std::string& text);

}  // namespace talvinor::content::scene

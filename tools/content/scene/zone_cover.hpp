#pragma once

#include <vector>

#include "content/scene/object_map.hpp"
#include "content/scene/render.hpp"

// A zone names an object wherever it shows, and nowhere much beyond it: its rectangles are cut
// from the pixels that show the object instead of from the box around the object's shape,
// which reaches over whatever stands in front of it.
namespace talvinor::content::scene {

// How far a zone's rectangles reach past the pixels they cover, across and down.
constexpr int kZoneReach = 4;

// Rectangles covering every pixel of `shown` and no pixel of `spared` outside it: `spared` are
// the pixels of the objects whose zones the game tests before this one, which this zone would
// take over where it held the pointer. Every pixel they cover lies within kZoneReach columns
// and rows of a pixel of `shown`. Top to bottom, neighbours of the same width merged.
std::vector<Rect> ZoneOver(const PixelMask& shown, const PixelMask& spared);

}  // namespace talvinor::content::scene

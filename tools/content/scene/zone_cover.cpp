#include "content/scene/zone_cover.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace talvinor::content::scene {

namespace {

// Rows are covered kZoneReach at a time, and gaps between covered columns are closed up to
// twice that width: a pixel of such a gap is then at most kZoneReach from a covered column.
constexpr int kBand = kZoneReach;
constexpr int kBridge = 2 * kZoneReach;

struct Span {
  int x0, x1;
  auto operator<=>(const Span&) const = default;
};

// The column spans that cover the shown pixels of rows [y0, y1), closing short gaps where no
// spared pixel lies. None when a column holds both a shown pixel and a spared one: no
// rectangle over all those rows can cover the one and spare the other.
std::optional<std::vector<Span>> bandSpans(const PixelMask& shown, const PixelMask& spared, int y0,
                                           int y1) {
  std::vector<Span> spans;
  bool open = false;  // no spared column since the last span ended
  for (int x = 0; x < shown.width; ++x) {
    bool wanted = false, blocked = false;
    for (int y = y0; y < y1; ++y) {
      if (shown.Has(x, y))
        wanted = true;
      else if (spared.Has(x, y))
        blocked = true;
    }
    if (wanted && blocked) return std::nullopt;
    if (blocked) open = false;
    if (!wanted) continue;
    if (open && x - spans.back().x1 <= kBridge)
      spans.back().x1 = x + 1;
    else
      spans.push_back({x, x + 1});
    open = true;
  }
  return spans;
}

}  // namespace

std::vector<Rect> ZoneOver(const PixelMask& shown, const PixelMask& spared) {
  std::vector<Rect> rects;
  std::map<Span, size_t> above;  // the rectangles ending on the row the next spans start on
  auto add = [&](const std::vector<Span>& spans, int y0, int y1) {
    std::map<Span, size_t> ending;
    for (const Span& s : spans) {
      const auto same = above.find(s);
      if (same != above.end()) {
        rects[same->second].h = y1 - rects[same->second].y;
        ending[s] = same->second;
      } else {
        ending[s] = rects.size();
        rects.push_back({s.x0, y0, s.x1 - s.x0, y1 - y0});
      }
    }
    above = std::move(ending);
  };
  for (int y0 = 0; y0 < shown.height; y0 += kBand) {
    const int y1 = std::min(y0 + kBand, shown.height);
    if (const auto spans = bandSpans(shown, spared, y0, y1)) {
      add(*spans, y0, y1);
      continue;
    }
    // One row at a time never fails: a pixel is shown or spared, not both.
    for (int y = y0; y < y1; ++y) add(*bandSpans(shown, spared, y, y + 1), y, y + 1);
  }
  return rects;
}

}  // namespace talvinor::content::scene

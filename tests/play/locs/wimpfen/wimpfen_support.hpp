#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/core.hpp"
#include "play/locs/wimpfen/ambient.hpp"
#include "play/locs/wimpfen/exits.hpp"
#include "play/locs/wimpfen/explodes.hpp"
#include "play/locs/wimpfen/troop.hpp"
#include "play/locs/wimpfen/wimpfen.hpp"
#include "support/audio_probe.hpp"
#include "support/driver.hpp"
#include "support/test_location.hpp"
#include "wimpfen_folder.hpp"

namespace talvinor::test {

// The real data at 1280 x 720, made once for the tests that only read it.
inline const WimpfenFolder& SquareFolder() {
  static const WimpfenFolder folder;
  return folder;
}

struct Point {
  std::int64_t x = 0;
  std::int64_t y = 0;
};

// The middle of a zone's largest rectangle, in centred screen coordinates: a point well
// inside the zone, away from the edges of what it names.
inline Point ZoneCentre(core::Context& ctx, const std::string& name) {
  auto zone = ctx.LoadZone(name);
  if (!zone || (*zone)->rects.empty()) return {};
  const auto& rects = (*zone)->rects;
  const world::rect& r = *std::max_element(
      rects.begin(), rects.end(),
      [](const world::rect& a, const world::rect& b) { return a.w * a.h < b.w * b.h; });
  return {r.x + r.w / 2, r.y + r.h / 2};
}

// The smallest rectangle that holds all of a zone's rectangles; none for an empty zone.
inline world::rect ZoneBounds(const world::Zone& zone) {
  if (zone.rects.empty()) return {};
  std::int64_t x0 = zone.rects.front().x, y0 = zone.rects.front().y, x1 = x0, y1 = y0;
  for (const world::rect& r : zone.rects) {
    x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
    x1 = std::max(x1, r.x + r.w), y1 = std::max(y1, r.y + r.h);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The label and cursor the location's own masters chose in a pass, before the common masters
// draw and reset them.
struct Hover {
  std::string label;
  state::CursorMode cursor = state::CursorDef;
};

// The square's own masters in their order, then a probe that records the pass's hover state,
// then the common masters: the location's loop without its picture, so a test can see what the
// cursor master is about to show.
inline play::LocationFn ObservedSquare(Hover& hover) {
  return [&hover](core::Context& ctx, state::States& st) -> Error {
    if (Error err = ctx.LangAdd("wimpfen.json")) return err;
    st.Control.Init(state::ViewFixed);
    st.Local.Make<wimpfen::Local>();
    ctx.LockOrient();
    master::Mastermind mm;
    mm.Add(std::make_unique<wimpfen::Exitsmaster>(), std::make_unique<wimpfen::Explodesmaster>(),
           std::make_unique<wimpfen::Troopmaster>(), std::make_unique<wimpfen::Ambientmaster>(),
           std::make_unique<Probe>([&hover](core::Context&, state::States& s) {
             hover = {s.Control.Zone, s.Control.Cursor};
           }));
    mm.AddCommons();
    if (Error err = mm.Start(ctx, st)) return err;
    while (!st.Control.Exit) {
      ctx.Sync();
      mm.Do();
      ctx.LockDraw();
    }
    mm.Stop();
    return {};
  };
}

// Dismisses `count` speeches one by one with the secondary button; the first one was built in
// the pass before.
inline void DismissSpeeches(Script& s, int count) {
  for (int i = 0; i < count; ++i) {
    if (i > 0) s.Pass();  // the talk master builds the next speech
    s.Pass().Click(2);
  }
}

// Chooses reply `index` (from 0) of a list built in the pass before.
inline void ChooseReply(Script& s, int index) {
  for (int i = 0; i < index; ++i) s.Pass().Wheel(-1);
  s.Pass().Click(0);
}

}  // namespace talvinor::test

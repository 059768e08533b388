#include "play/locs/wimpfen/explodes.hpp"

#include "core/core.hpp"
#include "play/state/state.hpp"

namespace talvinor::wimpfen {

Error Explodesmaster::Prepare() {
  if (auto zone = ctx->LoadZone("wimpfen/expl1")) expl1 = *zone;
  if (auto zone = ctx->LoadZone("wimpfen/expl2")) expl2 = *zone;
  return {};
}

void Explodesmaster::Do() {
  state::Control& control = st->Control;
  if (control.Mode != state::ModeFixedlook) return;
  auto hover = [&](const world::ZoneRef& zone, const char* label) {
    if (!zone || !ctx->PosInZone(zone)) return;
    control.Zone = label;
    control.Cursor = state::CursorZone;
  };
  // Where both zones hold the pointer, the second one names the place.
  hover(expl1, "expl1");
  hover(expl2, "expl2");
}

}  // namespace talvinor::wimpfen

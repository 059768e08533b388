#include "play/locs/wimpfen/ambient.hpp"

#include "core/core.hpp"
#include "play/state/state.hpp"

namespace talvinor::wimpfen {

Error Ambientmaster::Prepare() {
  if (Error err = master::keep(ctx->LoadSound("loops/crowd"), crowdloop)) return err;
  if (Error err = master::keep(ctx->LoadSound("loops/skool_yard2"), yardloop)) return err;

  // Music and loops that fail to play are simply not heard.
  troopTakenDraw = st->Playstate.TroopTakenDraw;
  if (troopTakenDraw) {
    (void)ctx->LoadPlayMusic("galimathias");
    (void)ctx->PlaySoundLoop(yardloop);
  } else {
    (void)ctx->LoadPlayMusic("sonata_k132");
    (void)ctx->PlaySoundLoop(crowdloop);
  }
  return {};
}

void Ambientmaster::Do() {
  if (st->Playstate.TroopTakenDraw == troopTakenDraw) return;
  // The flag is only ever set, so this runs at most once a visit.
  troopTakenDraw = st->Playstate.TroopTakenDraw;
  (void)ctx->LoadPlayMusic("galimathias");
  (void)ctx->StopSound(crowdloop);
  (void)ctx->PlaySoundLoop(yardloop);
}

}  // namespace talvinor::wimpfen

/*
 * Builds every sound file of the data folder. Catalog holds a fixed list of entries, each with a
 * path, a channel flag, a loop flag and a factory; effect and ambience wrap plain generator
 * functions into such factories. MakeSounds walks that list in reverse through ParallelTry. For
 * each entry it creates the folder, renders the samples with Render, and writes them with
 * WriteOgg, picking the quality by whether the path is under musics/.
 */
#include "content/sound/catalog.hpp"

#include "content/parallel.hpp"
#include "content/sound/ambience/loops.hpp"
#include "content/sound/effects/effects.hpp"
#include "content/sound/mix.hpp"
#include "content/sound/music/pieces.hpp"
#include "content/sound/ogg.hpp"

namespace talvinor::content::sound {

namespace {

// Effects and ambience loops are quiet and plain: a lower quality keeps them small without audible
// loss.
constexpr float kEffectQuality = 0.3f;
// Used for every entry under musics/; ambience loops and stings get kEffectQuality.
constexpr float kMusicQuality = 0.35f;
// Length of the fade applied to the end of a reversed effect, in seconds.
constexpr double kReversedEndFade = 0.004;

// A mono effect, played forwards or backwards.
std::function<Result<Stereo>()> effect(Mono (*make)(), bool backwards = false) {
  // Only the function pointer is captured; nothing is synthesized until the factory is called.
  return [make, backwards]() -> Result<Stereo> {
    // `right` stays empty; Render reads only `left` for mono entries.
    Stereo out;
    out.left = make();
    if (backwards) {
      // Many effects start with a sharp hit; backwards, it must not end in a click.
      out.left = Reversed(out.left);
      // No fade at the start; a short fade at the end, where the original attack now sits.
      FadeEdges(out.left, 0.0, kReversedEndFade);
    }
    return out;
  };
}

// An ambience loop, stereo.
std::function<Result<Stereo>()> ambience(Stereo (*make)()) {
  return [make]() -> Result<Stereo> { return make(); };
}

}  // namespace

// The order matters: MakeSounds starts from the last entry, so the slow music pieces stay at the
// end of the list.
const std::vector<SoundFile>& Catalog() {
  // A function-local static, built once on the first call; that initialization is thread-safe.
  static const std::vector<SoundFile> files = {
      {"sounds/master/pageturn.ogg", true, false, effect(PageTurn)},
      {"sounds/dropmetal.ogg", true, false, effect(DropMetal)},
      {"sounds/onecrick.ogg", true, false, effect(OneCrick)},
      {"sounds/cutlery.ogg", true, false, effect(Cutlery)},
      {"sounds/glass.ogg", true, false, effect(Glass)},
      {"sounds/meta/ctick1.ogg", true, false, effect([] { return ClockTick(false); })},
      {"sounds/meta/ctick2.ogg", true, false, effect([] { return ClockTick(true); })},
      {"sounds/meta/wdrop.ogg", true, false, effect(WaterDrop)},
      {"sounds/meta/wdrop_rev.ogg", true, false, effect(WaterDrop, true)},
      {"sounds/meta/sonar.ogg", true, false, effect(Sonar)},
      {"sounds/meta/steam.ogg", true, false, effect(Steam)},
      {"sounds/meta/zippo.ogg", true, false, effect(Lighter)},
      {"sounds/meta/zippo_rev.ogg", true, false, effect(Lighter, true)},
      {"sounds/meta/morvanta_talvinor.ogg", false, false, GameSting},
      {"sounds/meta/productor.ogg", false, false, ProducerSting},
      {"sounds/buzzlet.ogg", true, false, effect(Buzzlet)},
      {"sounds/walk_sponge.ogg", true, false, effect(WalkSponge)},
      {"sounds/walk_cave.ogg", true, false, effect(WalkCave)},
      {"sounds/walk_tower.ogg", true, false, effect(WalkTower)},
      {"sounds/dooropen.ogg", true, false, effect(DoorOpen)},
      {"sounds/crow.ogg", true, false, effect(Crow)},
      {"sounds/weep.ogg", true, false, effect(Weep)},
      {"sounds/loops/windloop.ogg", false, true, ambience(WindLoop)},
      {"sounds/loops/usteam_vent.ogg", false, true, ambience(SteamVentLoop)},
      {"sounds/loops/ghostscream.ogg", false, true, ambience(GhostScreamLoop)},
      {"sounds/loops/crowd.ogg", false, true, ambience(CrowdLoop)},
      {"sounds/loops/skool_yard2.ogg", false, true, ambience(SchoolYardLoop)},
      {"musics/ethermood.ogg", false, true, Ethermood},
      {"musics/stfoland.ogg", false, true, Stfoland},
      {"musics/danses.ogg", false, true, Danses},
      {"musics/november.ogg", false, true, November},
      {"musics/sonata_k132.ogg", false, true, SonataK132},
      {"musics/galimathias.ogg", false, true, Galimathias},
      {"musics/isladelsol.ogg", false, true, IslaDelSol},
  };
  return files;
}

Result<Rendered> Render(const SoundFile& file) {
  Result<Stereo> sound = file.make();
  // A failing factory's error is passed on unchanged.
  if (!sound) return std::unexpected(sound.error());
  // A mono entry keeps only `left`; anything a factory puts in `right` is dropped.
  if (file.mono) return Rendered{std::move(sound->left), 1};
  return Rendered{Interleave(*sound), 2};
}

Error MakeSounds(const std::filesystem::path& dataDir) {
  const std::vector<SoundFile>& files = Catalog();
  // The music, last in the list, takes longest: start it first so no core idles at the end.
  return ParallelTry(static_cast<int>(files.size()), [&](int k) {
    // k = 0 takes the last entry (the final music piece), and k = size - 1 takes the first (the
    // page turn).
    const SoundFile& file = files[files.size() - 1 - static_cast<size_t>(k)];
    const std::filesystem::path path = dataDir / file.path;
    std::error_code ec;
    // create_directories reports an error through `ec` instead of throwing; an already existing
    // folder is not an error.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return Error("Cannot make the folder of " + path.string());
    const Result<Rendered> rendered = Render(file);
    if (!rendered) return rendered.error();
    // Quality follows the path prefix, not the `loops` flag.
    return WriteOgg(path, rendered->samples, rendered->channels, kRate,
                    file.IsMusic() ? kMusicQuality : kEffectQuality);
  });
}

}  // namespace talvinor::content::sound

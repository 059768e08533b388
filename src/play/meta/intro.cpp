#include "play/meta/intro.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/core.hpp"
#include "play/colour.hpp"
#include "play/font.hpp"
#include "play/meta/skip.hpp"
#include "play/state/state.hpp"

namespace talvinor::meta {

namespace {

using colour::kBlue;
using colour::kGreen;
using colour::kYellow;

// Fixed texts of the first logo; not translated.
constexpr const char* kEnshaped = "Enshaped with";
constexpr const char* kVersion = "1.0.0";
constexpr const char* kNotice = "a first-person dream in panoramas";

// Vertical places of the texts around the logos.
enum class Place { Above, Below, SecondBelow };

// The phases in the order they run. A timed phase draws with its progress f while f <= 1; a hold
// phase only waits.
enum class Phase {
  logoTalvinor_fadein,
  logoTalvinor_aboveAppear,
  logoMorvanta_fadein,
  logoTalvinor_hold,
  logoTalvinor_fadeout,
  logoProductor_fadein,
  logoProductor_aboveAppear,
  logoProductor_underAppear,
  logoProductor_hold,
  logoProductor_fadeout,
};

struct PhaseTiming {
  std::int64_t ms;  // a timed phase's length, or how long a hold waits at least
  bool hold;
};

// In the order of Phase.
constexpr std::array<PhaseTiming, 10> kTimings = {{
    {1800, false},
    {1000, false},
    {1000, false},
    {1700, true},
    {3000, false},
    {2000, false},
    {1000, false},
    {1000, false},
    {1000, true},
    {2000, false},
}};

class Sequence {
 public:
  explicit Sequence(core::Context& context) : ctx(context) {}

  [[nodiscard]] Error Start(state::States& st);
  // The phase's work of one pass; true once the last phase is over.
  bool Pass();

 private:
  void draw(std::optional<double> f);
  void transition();
  void logo(const video::AnimageRef& image, std::int64_t y) {
    ctx.DrawAnimage(image, 0, y, true, true);
  }
  void overlay(std::int64_t alpha);
  void text(const std::string& s, colour::Colour c, Place place, double k);
  void firstLogoTexts(std::optional<double> f);
  void producerTexts(std::optional<double> f);

  core::Context& ctx;
  std::string title;
  video::AnimageRef talvinor, maker, producer;
  std::int64_t fh = 0;
  Phase phase = Phase::logoTalvinor_fadein;
  std::int64_t t = 0;
};

Error Sequence::Start(state::States& st) {
  if (Error err = ctx.LangAdd("intro.json")) return err;
  st.Playstate.NextLoc = "META";
  title = std::string("Talvinor ") + kVersion;
  for (auto [image, name] :
       {std::pair{&talvinor, "meta/talvinor.png"}, std::pair{&maker, "meta/ririvozoriv.png"},
        std::pair{&producer, "meta/productor.png"}}) {
    auto loaded = ctx.LoadAnimage(name);
    if (!loaded) return loaded.error();
    *image = *loaded;
  }
  (void)ctx.LoadPlaySound("meta/morvanta_talvinor");
  ctx.Sync();
  t = ctx.GetTime();
  // A frame folder plays once over three seconds and stays on its last frame.
  ctx.RunAnimage(talvinor, 1.0 / 3.0, t, 0);
  fh = ctx.FontHeight(font::FontIntro);
  phase = Phase::logoTalvinor_fadein;
  return {};
}

bool Sequence::Pass() {
  const std::int64_t now = ctx.GetTime();
  const PhaseTiming timing = kTimings[static_cast<std::size_t>(phase)];
  const double f = static_cast<double>(now - t) / static_cast<double>(timing.ms);
  const bool over = timing.hold ? now - t > timing.ms : f > 1;
  draw(over ? std::nullopt : std::optional(f));
  if (!over) return false;
  // The transition pass draws only the fixed part; the next phase starts drawing in the next.
  transition();
  if (phase == Phase::logoProductor_fadeout) return true;
  t = now;
  phase = static_cast<Phase>(static_cast<int>(phase) + 1);
  return false;
}

void Sequence::draw(std::optional<double> f) {
  switch (phase) {
    case Phase::logoTalvinor_fadein:
      logo(talvinor, 0);
      break;
    case Phase::logoTalvinor_aboveAppear:
      logo(talvinor, 0);
      if (f) text(kEnshaped, kYellow, Place::Above, *f);
      break;
    case Phase::logoMorvanta_fadein:
    case Phase::logoTalvinor_hold:
    case Phase::logoTalvinor_fadeout:
      logo(talvinor, 0);
      logo(maker, -5);
      firstLogoTexts(f);
      break;
    case Phase::logoProductor_fadein:
      logo(producer, 0);
      break;
    case Phase::logoProductor_aboveAppear:
    case Phase::logoProductor_underAppear:
    case Phase::logoProductor_hold:
    case Phase::logoProductor_fadeout:
      logo(producer, 0);
      producerTexts(f);
      break;
  }
  // The overlay comes last, so it darkens the logos and texts of the same pass.
  if (!f) return;
  if (phase == Phase::logoTalvinor_fadein || phase == Phase::logoProductor_fadein) {
    overlay(255 - static_cast<std::int64_t>(255 * *f));
  } else if (phase == Phase::logoTalvinor_fadeout || phase == Phase::logoProductor_fadeout) {
    overlay(static_cast<std::int64_t>(255 * *f));
  }
}

// "Enshaped with", the title and the notice: the last two fade in, then all three stay until
// the overlay darkens them.
void Sequence::firstLogoTexts(std::optional<double> f) {
  text(kEnshaped, kYellow, Place::Above, 1);
  const bool appearing = phase == Phase::logoMorvanta_fadein;
  if (appearing && !f) return;
  const double k = appearing ? *f : 1;
  text(title, kBlue, Place::Below, k);
  text(kNotice, kBlue, Place::SecondBelow, k);
}

// The byline fades in, then the production line below it; both stay until the overlay darkens
// them.
void Sequence::producerTexts(std::optional<double> f) {
  const std::string byline = ctx.LangGet("byline");
  if (phase == Phase::logoProductor_aboveAppear) {
    if (f) text(byline, kGreen, Place::Above, *f);
    return;
  }
  text(byline, kGreen, Place::Above, 1);
  const bool appearing = phase == Phase::logoProductor_underAppear;
  if (appearing && !f) return;
  text(ctx.LangGet("production"), kGreen, Place::Below, appearing ? *f : 1);
}

void Sequence::transition() {
  switch (phase) {
    case Phase::logoTalvinor_aboveAppear:
      ctx.RunAnimage(maker, 0.5, ctx.GetTime(), 0);
      break;
    case Phase::logoTalvinor_fadeout:
    case Phase::logoProductor_fadeout:
      ctx.VideoClear();
      break;
    case Phase::logoProductor_fadein:
      (void)ctx.LoadPlaySound("meta/productor");
      break;
    default:
      break;
  }
}

void Sequence::overlay(std::int64_t alpha) {
  const std::int64_t w = ctx.VideoW(), h = ctx.VideoH();
  ctx.DrawRect(-(w >> 1), -(h >> 1), w, h, colour::kBlack.r, colour::kBlack.g, colour::kBlack.b,
               static_cast<std::uint8_t>(alpha), true);
}

// A text centred across the screen at brightness k: black at 0, its colour at 1.
void Sequence::text(const std::string& s, colour::Colour c, Place place, double k) {
  if (s.empty()) return;
  const auto scale = [k](std::uint8_t v) {
    return static_cast<std::uint8_t>(static_cast<double>(v) * k);
  };
  const video::StrImage image =
      ctx.MakeStrImage(font::FontIntro, s, false, 0, scale(c.r), scale(c.g), scale(c.b));
  const std::int64_t y = place == Place::Above   ? -(fh + 144)
                         : place == Place::Below ? 144
                                                 : fh + 144;
  ctx.DrawStrImage(image.image, -(image.w >> 1), y, 0);
}

}  // namespace

Error Intro(core::Context& ctx, state::States& st) {
  Sequence sequence(ctx);
  if (Error err = sequence.Start(st)) return err;
  return runSkippable(ctx, st, [&] { return !sequence.Pass(); });
}

}  // namespace talvinor::meta

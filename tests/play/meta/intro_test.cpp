#include "play/meta/intro.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/core.hpp"
#include "play/font.hpp"
#include "play/play.hpp"
#include "play/state/state.hpp"
#include "screen_probe.hpp"
#include "skip_keys.hpp"
#include "support/driver.hpp"
#include "support/engine_probe.hpp"
#include "support/game_folder.hpp"
#include "support/text_probe.hpp"

namespace talvinor {

using test::EngineProbe;
namespace {

using test::Brightest;
using test::Driver;
using test::MaxChannel;
using test::Script;

constexpr std::uint32_t kNone = 0;
constexpr std::uint32_t kYellow = 0xe0e040;
constexpr std::uint32_t kBlue = 0x4040e0;
constexpr std::uint32_t kGreen = 0x40e040;
// A colour at half brightness, as a text at f = 0.5 or under an overlay of alpha 127 shows it.
constexpr std::uint32_t half(std::uint32_t c) { return (c >> 1) & 0x7f7f7f; }
// A colour under a black overlay of that alpha.
constexpr std::uint32_t dimmed(std::uint32_t c, std::uint32_t alpha) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    out |= ((c >> shift & 0xff) * (256 - alpha) >> 8) << shift;
  return out;
}

// The logos of a phase, centred on the screen: the game logo, with the maker's logo 5 pixels
// above the centre once it has appeared, or the producer's logo.
enum class Logos { Game, GameAndMaker, Producer };

// What one pass at `ms` after the intro's start shows. Logo: the brightest channel in the middle
// of the screen lies in [logoMin, logoMax]; the three text places show their brightest colour,
// and a text at its full colour shows its glyphs there. Between the text places the screen shows
// the phase's logos under a black overlay of the given alpha.
struct Moment {
  std::int64_t ms;
  const char* what;
  int logoMin, logoMax;
  std::uint32_t above, below, secondBelow;
  Logos logos = Logos::Game;
  std::uint8_t overlay = 0;  // none
  bool drawn = true;  // false: 1 ms after a drawn pass, so the frame gate keeps it from drawing
};

// The pass in which a phase runs out and the next begins; it is not presented.
constexpr Moment transition(std::int64_t ms, const char* what) {
  return {ms, what, 0, 255, kNone, kNone, kNone, Logos::Game, 0, false};
}

TEST(Intro, ShowsItsPhasesAtTheirTimesAndHandsOverToTheMenu) {
  // Each phase starts at the pass after the previous one ran out; transition passes are placed
  // 1 ms after a phase's last moment, so the phase starts below are exact. The fades' overlays
  // follow a straight line: 255 - int(255 f) while fading in, int(255 f) while fading out.
  using enum Logos;
  const Moment moments[] = {
      {0, "game logo under a black overlay", 0, 1, kNone, kNone, kNone, Game, 255},
      {450, "game logo a quarter faded in", 1, 127, kNone, kNone, kNone, Game, 192},
      {900, "game logo half faded in", 20, 127, kNone, kNone, kNone, Game, 128},
      {1800, "game logo, overlay gone", 128, 255, kNone, kNone, kNone, Game, 0},
      transition(1801, "-> aboveAppear"),
      {2301, "'Enshaped with' at half", 128, 255, half(kYellow), kNone, kNone, Game},
      {2801, "'Enshaped with' full", 128, 255, kYellow, kNone, kNone, Game},
      transition(2802, "-> maker logo fades in"),
      {3302, "title and notice at half", 128, 255, kYellow, half(kBlue), half(kBlue), GameAndMaker},
      {3802, "title and notice full", 128, 255, kYellow, kBlue, kBlue, GameAndMaker},
      transition(3803, "-> hold"),
      {5503, "hold at 1700 ms: stays", 128, 255, kYellow, kBlue, kBlue, GameAndMaker},
      transition(5504, "-> fade-out"),
      {6254, "fade-out a quarter on", 128, 255, dimmed(kYellow, 63), dimmed(kBlue, 63),
       dimmed(kBlue, 63), GameAndMaker, 63},
      {7004, "fade-out at half", 20, 128, half(kYellow), half(kBlue), half(kBlue), GameAndMaker,
       127},
      {8504, "fade-out complete", 0, 1, kNone, kNone, kNone, GameAndMaker, 255},
      transition(8505, "-> producer logo"),
      {9505, "producer logo half faded in", 20, 127, kNone, kNone, kNone, Producer, 128},
      {10505, "producer logo, overlay gone", 128, 255, kNone, kNone, kNone, Producer, 0},
      transition(10506, "-> byline"),
      {11006, "byline at half", 128, 255, half(kGreen), kNone, kNone, Producer},
      transition(11507, "-> production line"),
      {12007, "production line at half", 128, 255, kGreen, half(kGreen), kNone, Producer},
      transition(12508, "-> hold"),
      {13508, "hold at 1000 ms: stays", 128, 255, kGreen, kGreen, kNone, Producer},
      transition(13509, "-> fade-out"),
      {14509, "fade-out at half", 20, 128, half(kGreen), half(kGreen), kNone, Producer, 127},
      {15509, "fade-out complete", 0, 1, kNone, kNone, kNone, Producer, 255},
  };

  Driver d(TALVINOR_DATA_DIR);
  d.St().Playstate.Loc = "INTRO";
  const std::int64_t fh = d.Ctx().FontHeight(font::FontIntro);
  audio::SoundRef producerSound;
  bool producerPlayedEarly = false;
  int producerPlays = 0;
  std::int64_t start = 0;
  video::AnimageRef gameLogo, makerLogo, producerLogo;

  Script s;
  s.Pass().After([&] {
    start = d.Now();
    // The opening sound was asked for at the start: the cached sound has played.
    const auto opening = d.Ctx().LoadSound("meta/morvanta_talvinor");
    ASSERT_TRUE(opening && *opening);
    EXPECT_NE(EngineProbe::channel(**opening), -2);
    // The same cached sound the intro plays; its channel tells whether it was played.
    producerSound = d.Ctx().LoadSound("meta/productor").value_or(nullptr);
    // Copies of the logos, timed as the intro times its own: the game logo's frames play once
    // over three seconds from the start, the maker's over two seconds from the pass in which
    // "Enshaped with" has fully appeared.
    for (auto [logo, name] :
         {std::pair{&gameLogo, "meta/talvinor.png"}, std::pair{&makerLogo, "meta/ririvozoriv.png"},
          std::pair{&producerLogo, "meta/productor.png"}}) {
      auto loaded = d.Ctx().LoadAnimage(name);
      ASSERT_TRUE(loaded) << name;
      *logo = *loaded;
    }
    d.Ctx().RunAnimage(gameLogo, 1.0 / 3.0, start, 0);
    d.Ctx().RunAnimage(makerLogo, 0.5, start + 2802, 0);
  });
  std::int64_t last = 0;
  for (const Moment& m : moments) {
    s.Pass().Advance(m.ms - last).After([&, m] {
      SCOPED_TRACE(std::to_string(m.ms) + " ms: " + m.what);
      ASSERT_EQ(d.Now() - start, m.ms);
      if (producerSound && EngineProbe::channel(*producerSound) != -2) {
        if (m.ms < 10506) producerPlayedEarly = true;
        ++producerPlays;
        EngineProbe::channel(*producerSound) = -2;
      }
      if (!m.drawn) return;
      // Between the text places: the phase's logos as the intro times them, under its overlay.
      test::ExpectedScreen screen(d);
      if (m.logos == Producer) {
        screen.Picture(*producerLogo, 0, 0);
      } else {
        screen.Picture(*gameLogo, 0, 0);
        if (m.logos == GameAndMaker) screen.Picture(*makerLogo, 0, -5);
      }
      screen.Overlay(m.overlay);
      EXPECT_EQ(screen.Misses(-143, 144), 0);
      const int logo = MaxChannel(Brightest(d, -200, 200, -100, 100));
      EXPECT_GE(logo, m.logoMin);
      EXPECT_LE(logo, m.logoMax);
      // The texts above the logo, below it and second below it, centred across the screen.
      const bool producer = m.logos == Producer;
      const std::string texts[] = {producer ? d.Ctx().LangGet("byline") : "Enshaped with",
                                   producer ? d.Ctx().LangGet("production") : "Talvinor 1.0.0",
                                   producer ? "" : "a first-person dream in panoramas"};
      const std::int64_t tops[] = {-(fh + 144), 144, 144 + fh};
      // The middle third of each text's rows: a descender may reach into the place below.
      const auto place = [&](std::int64_t top) {
        return Brightest(d, -400, 400, top + fh / 3, top + 2 * fh / 3);
      };
      const std::uint32_t places[] = {place(tops[0]), place(tops[1]), place(tops[2])};
      const std::uint32_t want[] = {m.above, m.below, m.secondBelow};
      for (int i = 0; i < 3; ++i) {
        if (want[i] == kNone) {
          EXPECT_LE(MaxChannel(places[i]), 1) << "place " << i;
        } else {
          EXPECT_TRUE(test::ColoursNear(places[i], want[i], 3))
              << "place " << i << ": " << std::hex << places[i] << " not " << want[i];
        }
        if (want[i] == kYellow || want[i] == kBlue || want[i] == kGreen) {
          const video::StrImage ref =
              d.Ctx().MakeStrImage(font::FontIntro, texts[i], false, 0, 255, 255, 255);
          EXPECT_EQ(
              test::TextMisses(d, font::FontIntro, texts[i], -(ref.w >> 1), tops[i], want[i], 3), 0)
              << texts[i];
        }
      }
    });
    last = m.ms;
  }
  s.Pass().Advance(1);  // 15510 ms: the last phase runs out and the intro returns
  ASSERT_FALSE(d.RunLocation(meta::Intro, s));
  EXPECT_FALSE(d.RanOut());
  EXPECT_FALSE(d.St().Playstate.Terminate);
  EXPECT_EQ(d.St().Playstate.Loc, "META");
  EXPECT_EQ(d.St().Playstate.PrevLoc, "INTRO");
  if (producerSound) {
    EXPECT_FALSE(producerPlayedEarly);
    EXPECT_EQ(producerPlays, 1);
  }
}

TEST(Intro, KeysSkipItOrEndTheGame) {
  for (const test::SkipKeys& c : test::SkipKeyCases()) {
    SCOPED_TRACE(c.name);
    Driver d(TALVINOR_DATA_DIR);
    Script s;
    s.Pass();
    s.Pass().Advance(40);
    for (SDL_Scancode key : c.keys) s.Key(key);
    ASSERT_FALSE(d.RunLocation(meta::Intro, s));
    // Ended in the pass of the key: the script did not run out.
    EXPECT_FALSE(d.RanOut());
    EXPECT_EQ(d.St().Playstate.Terminate, c.terminate);
    EXPECT_EQ(d.St().Playstate.Loc, "META");
  }
}

TEST(Intro, OtherKeysDoNotSkipIt) {
  Driver d(TALVINOR_DATA_DIR);
  Script s;
  s.Pass();
  s.Pass().Advance(40).Key(SDL_SCANCODE_A).Key(SDL_SCANCODE_Q).Key(SDL_SCANCODE_DOWN);
  s.Pass().Advance(40);
  ASSERT_FALSE(d.RunLocation(meta::Intro, s));
  EXPECT_TRUE(d.RanOut());
}

TEST(Intro, IsTheFirstLocationAndLeadsToTheMenu) {
  const play::LocationTable game = play::Locations();
  ASSERT_TRUE(game.contains("INTRO"));
  ASSERT_TRUE(game.contains("CREDITS"));

  Driver d(TALVINOR_DATA_DIR);
  state::States fresh;
  fresh.Playstate.Init();
  d.St().Playstate = fresh.Playstate;
  std::string menuSawPrevious;
  play::LocationTable table = {
      {"INTRO", game.at("INTRO")},
      {"META",
       [&](core::Context&, state::States& st) {
         menuSawPrevious = st.Playstate.PrevLoc;
         st.Playstate.Terminate = true;
         return Error{};
       }},
  };
  Script s;
  s.Pass();
  s.Pass().Advance(40).Key(SDL_SCANCODE_RETURN);
  ASSERT_FALSE(d.RunLoop(s, table));
  EXPECT_EQ(menuSawPrevious, "INTRO");
}

TEST(Intro, MissingTextsOrLogosEndTheGame) {
  struct Case {
    const char* name;
    bool texts;
    const char* error;
  };
  const Case cases[] = {
      {"no intro.json", false, "intro.json"},
      {"no logos", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::GameFolder folder;
    if (c.texts) folder.Write("langs/en/intro.json", R"([["byline", "by"]])");
    Driver d(folder.Path());
    const Error err = d.RunLocation(meta::Intro, Script{});
    ASSERT_TRUE(err);
    EXPECT_NE(err.Message().find(c.error), std::string::npos) << err.Message();
    // Nothing was shown: the intro failed before its first pass, which would have found the
    // script used up.
    EXPECT_FALSE(d.RanOut());
  }
}

TEST(Intro, Snapshots) {
  Driver d(TALVINOR_DATA_DIR);
  Script s;
  s.Pass();
  // The phases move on one pass at a time: play it at 50 passes a second.
  for (int i = 0; i < 225; ++i) s.Pass().Advance(20);
  s.After([&] { d.Snapshot("intro_game_logo"); });
  for (int i = 0; i < 425; ++i) s.Pass().Advance(20);
  s.After([&] { d.Snapshot("intro_producer_logo"); });
  s.Pass().Advance(20).Key(SDL_SCANCODE_SPACE);
  ASSERT_FALSE(d.RunLocation(meta::Intro, s));
}

}  // namespace
}  // namespace talvinor

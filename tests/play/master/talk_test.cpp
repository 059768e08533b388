#include "play/master/talk.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/core.hpp"
#include "overlay_support.hpp"
#include "play/font.hpp"
#include "support/blend_probe.hpp"
#include "support/driver.hpp"
#include "support/engine_probe.hpp"
#include "support/test_location.hpp"
#include "support/text_probe.hpp"

namespace talvinor {

using test::EngineProbe;
namespace {

using test::Dark;
using test::Driver;
using test::Script;

const test::GameFolder& folder() {
  static const auto made = [] {
    auto f = test::SoundFolder(
        R"([["s1", "Who goes there?"], ["s2", "Ah, it is you."],
            ["s3", "Sit down, and hear what the tower has to tell."],
            ["t1", "Nobody."], ["t2", "A friend."],
            ["t3", "Tell me of the tower, of its door, of its book and of the roof above it."],
            ["t4", "Where is the well?"], ["t5", "Goodbye."]])");
    for (const char* id : {"s1", "s2", "s3", "missing"}) {
      test::WriteTone(*f, std::string("voices/en/flora/") + id + ".ogg");
    }
    return f;
  }();
  return *made;
}

constexpr std::int64_t kW = test::GameFolder::kWidth;
constexpr std::int64_t kH = test::GameFolder::kHeight;

// A point inside the speech box's top margin, right of the portrait.
bool speechBoxShown(const Driver& d) { return Dark(d.Pixel(146 - kW / 2, 10 - kH / 2)); }
// A point inside the reply box's bottom margin.
bool replyBoxShown(const Driver& d) { return Dark(d.Pixel(40, kH / 2 - 10)); }

bool voicePlaying() { return Mix_Playing(0) != 0; }

// The speech on the screen: light grey letters wrapped 160 pixels narrower than the screen,
// right of the portrait, in a box from 144 pixels off the left edge, 4 pixels wider on each
// side.
void expectSpeech(Driver& d, const std::string& id) {
  const std::string text = d.Ctx().LangGet(id);
  EXPECT_EQ(
      test::TextMisses(d, font::FontTalk, text, 148 - kW / 2, 12 - kH / 2, 0xf0f0f0, 2, kW - 160),
      0)
      << id;
  const video::StrImage shown = d.Ctx().MakeStrImage(font::FontTalk, text, true, kW - 160, 0, 0, 0);
  test::ExpectBoxSpan(d, 10 - kH / 2, 144 - kW / 2, 144 - kW / 2 + shown.w + 7);
}

// The first pass of a script that starts a talk with Flora, shown without a portrait, with the
// speeches and replies given.
void talkWithFlora(Script& s, state::Control& control, const std::vector<std::string>& speeches,
                   const std::vector<std::string>& replies) {
  s.Pass().After([&control, speeches, replies] {
    control.StartTalk("flora", nullptr);
    if (!speeches.empty()) control.Speak(speeches);
    if (!replies.empty()) control.Tell(replies);
  });
}

TEST(Talk, ShowsSpeechesInTurnEachVoicedFromItsFirstPass) {
  for (const bool middle : {false, true}) {
    SCOPED_TRACE(middle ? "middle button" : "secondary button");
    Driver d(folder().Path());
    test::TestLocation loc;
    auto& control = d.St().Control;
    Script s;
    talkWithFlora(s, control, {"s1", "s2", "s3"}, {"t1", "t2"});
    const std::vector<std::string> ids =
        middle ? std::vector<std::string>{"s1"} : std::vector<std::string>{"s1", "s2", "s3"};
    for (std::size_t k = 0; k < ids.size(); ++k) {
      s.Pass().After([&] {
        EXPECT_FALSE(speechBoxShown(d)) << "the building pass draws nothing";
        EXPECT_TRUE(voicePlaying());
        Mix_HaltChannel(0);
      });
      s.Pass().After([&, k] {
        EXPECT_TRUE(speechBoxShown(d));
        expectSpeech(d, ids[k]);
        EXPECT_FALSE(replyBoxShown(d)) << "speeches come before replies";
        EXPECT_FALSE(voicePlaying()) << "voiced once, not on every pass";
      });
      s.Pass().Click(middle ? 1 : 2).After([&, k] {
        EXPECT_EQ(control.Said, middle ? "s3" : ids[k]);
        EXPECT_EQ(control.Speeches.size(), middle ? 0u : 2 - k);
      });
    }
    s.Pass().After([&] {
      EXPECT_FALSE(replyBoxShown(d)) << "the replies are built on this pass";
      EXPECT_EQ(control.TellSel, 0);
    });
    s.Pass().After([&] { EXPECT_TRUE(replyBoxShown(d)); });
    test::PlayAndQuit(d, loc, s);
  }
}

// The voice of a speech outlives a few passes on its own; dismissing the speech cuts it off.
TEST(Talk, ADismissedSpeechStopsItsVoice) {
  for (const int button : {2, 1}) {
    SCOPED_TRACE(button == 2 ? "secondary button" : "middle button");
    Driver d(folder().Path());
    test::TestLocation loc;
    auto& control = d.St().Control;
    Script s;
    talkWithFlora(s, control, {"s1", "s2"}, {});
    s.Pass();
    s.Pass().After([&] { EXPECT_TRUE(voicePlaying()) << "still speaking before the click"; });
    s.Pass().Click(button).After([&] {
      EXPECT_EQ(control.Said, button == 2 ? "s1" : "s2");
      EXPECT_FALSE(voicePlaying());
    });
    test::PlayAndQuit(d, loc, s);
  }
}

TEST(Talk, ASpeechWithoutTextShowsAnEmptyBoxVoicedOnceAndCanBeDismissed) {
  Driver d(folder().Path());
  test::TestLocation loc;
  auto& control = d.St().Control;
  Script s;
  talkWithFlora(s, control, {"missing"}, {});
  s.Pass().After([&] {
    EXPECT_TRUE(voicePlaying());
    Mix_HaltChannel(0);
  });
  s.Pass().After([&] {
    EXPECT_TRUE(speechBoxShown(d)) << "an empty box";
    EXPECT_FALSE(voicePlaying());
  });
  s.Pass().Click(2).After([&] {
    EXPECT_EQ(control.Said, "missing");
    EXPECT_TRUE(control.Speeches.empty());
  });
  test::PlayAndQuit(d, loc, s);
}

// The rows of the list, numbered, as the master renders them; `lit` is the highlighted row.
// Each row shows its letters in the row's colour, wrapped 24 pixels narrower than the screen,
// one under another in a box that spans the screen less 8 pixels on each side and ends 8 pixels
// above the bottom edge.
void expectRows(Driver& d, const std::vector<std::string>& texts, std::size_t lit) {
  std::vector<std::string> rows;
  std::vector<std::int64_t> heights;
  std::int64_t total = 0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    rows.push_back(std::to_string(i + 1) + ". " + texts[i]);
    heights.push_back(d.Ctx().MakeStrImage(font::FontTalk, rows[i], true, kW - 24, 0, 0, 0).h);
    total += heights[i];
  }
  std::int64_t y = kH / 2 - 16 - total + 4;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(test::TextMisses(d, font::FontTalk, rows[i], 12 - kW / 2, y,
                               i == lit ? 0xf0f0f0 : 0x909090, 2, kW - 24),
              0)
        << rows[i];
    y += heights[i];
  }
  test::ExpectBoxSpan(d, kH / 2 - 10, 8 - kW / 2, kW / 2 - 9);
}

TEST(Talk, FiveNumberedRepliesHighlightedWithTheWheelAndChosenWithThePrimaryButton) {
  Driver d(folder().Path());
  test::TestLocation loc;
  auto& control = d.St().Control;
  const std::vector<std::string> texts = {
      "Nobody.", "A friend.",
      "Tell me of the tower, of its door, of its book and of the roof above it.",
      "Where is the well?", "Goodbye."};
  // A portrait half way from a white frame to a black one.
  const auto portrait = std::make_shared<video::Animage>();
  video::Frame white = video::Frame::OfSize(100, 100);
  std::ranges::fill(white.pixels, 255);
  video::Frame black = video::Frame::OfSize(100, 100);
  for (std::size_t alpha = 3; alpha < black.pixels.size(); alpha += 4) black.pixels[alpha] = 255;
  EngineProbe::frames(*portrait).push_back(white);
  EngineProbe::frames(*portrait).push_back(black);
  EngineProbe::fract(*portrait) = 0.5;
  Script s;
  s.Pass().After([&] {
    control.StartTalk("flora", portrait);
    control.Tell({"t1", "t2", "t3", "t4", "t5"});
  });
  s.Pass().After([&] { EXPECT_FALSE(replyBoxShown(d)); });
  s.Pass().After([&] {
    expectRows(d, texts, 0);
    // The portrait in the top-left corner, drawn with its frames mixed; the replies cover its
    // lower part.
    const auto [mixed, compared] = test::FramesMixed(
        *portrait, 40,
        [&](std::int64_t x, std::int64_t y) { return d.Pixel(8 - kW / 2 + x, 8 - kH / 2 + y); });
    EXPECT_EQ(compared, 100 * 40);
    EXPECT_EQ(mixed, compared);
    d.Snapshot("talk_replies");
  });
  struct Step {
    int wheel;
    std::int64_t sel;
  };
  for (const Step& st :
       {Step{1, 0}, Step{-1, 1}, Step{-1, 2}, Step{-1, 3}, Step{-1, 4}, Step{-1, 4}, Step{1, 3}}) {
    s.Pass().Wheel(st.wheel).After([&, st] { EXPECT_EQ(control.TellSel, st.sel); });
  }
  s.Pass().After([&] { expectRows(d, texts, 3); });
  // The pointer far from the list: the highlighted reply is chosen all the same.
  s.Pass().Click(0).After([&] {
    EXPECT_EQ(control.Said, "t4");
    EXPECT_EQ(control.TellSel, 3);
    d.Ctx().Input.SetMousePos(-kW / 2 + 1, -kH / 2 + 1);
  });
  s.Pass().After([&] { control.Said.clear(); });
  s.Pass().Click(0).After([&] { EXPECT_EQ(control.Said, "t4"); });
  test::PlayAndQuit(d, loc, s);
}

TEST(Talk, RepliesAddedAfterTheListWasBuiltRebuildIt) {
  Driver d(folder().Path());
  test::TestLocation loc;
  auto& control = d.St().Control;
  Script s;
  talkWithFlora(s, control, {}, {"t1", "t2"});
  s.Pass();
  s.Pass().Wheel(-1).After([&] {
    EXPECT_EQ(control.TellSel, 1);
    control.TellMore({"t3"});
  });
  s.Pass().After([&] { EXPECT_FALSE(replyBoxShown(d)) << "rebuilt on this pass"; });
  s.Pass().After([&] {
    expectRows(d,
               {"Nobody.", "A friend.",
                "Tell me of the tower, of its door, of its book and of the roof above it."},
               1);
    EXPECT_EQ(control.TellSel, 1) << "the highlight stays";
  });
  test::PlayAndQuit(d, loc, s);
}

TEST(Talk, OutsideATalkNothingIsDrawnOrRead) {
  Driver d(folder().Path());
  test::TestLocation loc;
  loc.view = state::ViewFixed;
  auto& control = d.St().Control;
  Script s;
  s.Pass().After([&] {
    control.Speak({"s1"});
    control.Tell({"t1"});
  });
  for (int i = 0; i < 3; ++i) {
    s.Pass().Click(2).After([&] {
      EXPECT_FALSE(speechBoxShown(d));
      EXPECT_FALSE(replyBoxShown(d));
      EXPECT_FALSE(voicePlaying());
      EXPECT_EQ(control.Speeches.size(), 1u);
      EXPECT_EQ(control.TellSel, -1);
      EXPECT_EQ(control.Said, "");
    });
  }
  test::PlayAndQuit(d, loc, s);
}

}  // namespace
}  // namespace talvinor

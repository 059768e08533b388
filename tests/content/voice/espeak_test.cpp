/*
 * Calls Speak with a voice name, three numbers and a temporary work folder. It checks that Speak
 * returns a wave at 22050 samples a second, and that the same text twice gives identical samples.
 * It also checks that a much longer text gives more than twice the samples, and that a work folder
 * that does not exist comes back as an error.
 */
#include "content/voice/espeak.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.hpp"

namespace {

using namespace talvinor::content::voice;

TEST(Speak, SpeaksTheTextAsItStands) {
  talvinor::test::TempDir work;
  const Speaker speaker{"en-gb+f2", 40, 150, 100};
  // Texts that a shell or an option parser would take for something else are spoken all the same.
  const std::string texts[] = {"Hello.", "--help me, please", "It's \"blue\"; $HOME & `ls` | cat"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    auto wave = Speak(text, speaker, work.Path());
    ASSERT_TRUE(wave.has_value()) << wave.error().Message();
    EXPECT_EQ(wave->rate, 22050);
    // More than a quarter second of speech: 22050 / 4 is 5512 samples.
    EXPECT_GT(wave->samples.size(), 22050u / 4);
  }
}

TEST(Speak, SameTextSameSoundAndLongerTextLongerSound) {
  talvinor::test::TempDir work;
  const Speaker speaker{"en-us+m3", 50, 160, 100};
  auto a = Speak("The painted globe.", speaker, work.Path());
  auto b = Speak("The painted globe.", speaker, work.Path());
  auto c =
      Speak("The painted globe rolls around the square and draws a tower.", speaker, work.Path());
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->samples, b->samples);
  EXPECT_GT(c->samples.size(), a->samples.size() * 2);
}

TEST(Speak, ReportsAWorkFolderItCannotWriteIn) {
  talvinor::test::TempDir work;
  EXPECT_FALSE(Speak("Hello.", {"en", 50, 160, 100}, work.Path() / "missing").has_value());
}

}  // namespace

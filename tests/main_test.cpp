#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "core/low/low.hpp"
#include "support/program.hpp"
#include "support/temp_dir.hpp"

namespace talvinor {
namespace {

TEST(Program, PrintsTheErrorLineAndFailsWhenTheStartFails) {
  struct Case {
    const char* config;  // nullptr: no "config.json"
    const char* line;
    int status;
  };
  const Case cases[] = {
      {nullptr, "Error: Cannot read json file!\n", 1},
      {"{\"XRes\":", "Error: Cannot unmarshal json data!\n", 1},
      {"{\"XRes\":1280.5}", "Error: Cannot unmarshal json data!\n", 1},
      {"{\"XRes\":1279,\"YRes\":720}", "Error: Horizontal resolution must be even!\n", 1},
      // The engine starts; the location loop then finds no fonts (the font library's words).
      {"{\"XRes\":64,\"YRes\":48,\"PanFOV\":90,\"Framerate\":60,\"Lang\":\"en\"}",
       "Error: Couldn't open fonts/dejavumonob.ttf\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config ? c.config : "no config.json");
    const test::TempDir dir;
    if (c.config) dir.Write("config.json", c.config);
    const test::Outcome outcome = test::RunProgramIn(dir.Path());
    EXPECT_EQ(outcome.output, c.line);
    EXPECT_EQ(outcome.status, c.status);
  }
}

// A screen too large for memory (16384 x 16384 on a machine with less than 100 GB) is refused
// with the error line instead of an abort. The address space is limited so that the same
// failures come at sizes a test can afford: at 4096 x 4096 the screen buffers no longer fit
// beside SDL's own, at 1920 x 1080 the 750 MB of ray tables do not. AddressSanitizer cannot run
// under such a limit.
TEST(Program, ScreenTooLargeForMemoryIsTheErrorLine) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer needs more address space than the limit";
#endif
  struct Case {
    int width, height;
    const char* limit;
    const char* line;
  };
  const Case cases[] = {
      {4096, 4096, "ulimit -v 300000;", "Error: Not enough memory for the screen!\n"},
      {1920, 1080, "ulimit -v 600000;",
       "Error: Not enough memory for the panorama's ray tables!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const test::TempDir dir;
    dir.Write("config.json", "{\"XRes\":" + std::to_string(c.width) + ",\"YRes\":" +
                                 std::to_string(c.height) + ",\"PanFOV\":90,\"Framerate\":60}");
    const test::Outcome outcome = test::RunProgramIn(dir.Path(), c.limit);
    EXPECT_EQ(outcome.output, c.line);
    EXPECT_EQ(outcome.status, 1);
  }
}

// A settings file the game must not read whole or wait on is refused at once like a missing one.
TEST(Program, SettingsThatCannotBeReadWholeAreRefused) {
  const std::function<void(const test::TempDir&)> makes[] = {
      [](const test::TempDir& dir) {
        std::filesystem::create_symlink("/dev/zero", dir.Path() / "config.json");
      },
      [](const test::TempDir& dir) {
        ASSERT_EQ(mkfifo((dir.Path() / "config.json").c_str(), 0600), 0);
      },
      // Valid settings, but more than any settings need.
      [](const test::TempDir& dir) {
        dir.Write("config.json", std::string(low::kMaxTextBytes, ' ') + "{}");
      },
  };
  for (const auto& make : makes) {
    const test::TempDir dir;
    make(dir);
    const test::Outcome outcome = test::RunProgramIn(dir.Path());
    EXPECT_EQ(outcome.output, "Error: Cannot read json file!\n");
    EXPECT_EQ(outcome.status, 1);
  }
}

// Settings that start the engine at a small size without sound, in a folder without fonts.
constexpr const char* kSmallMute =
    "{\"XRes\":64,\"YRes\":48,\"PanFOV\":90,\"Framerate\":60,\"Lang\":\"en\",\"Mute\":true}";

// The same with sound.
constexpr const char* kSmallWithSound =
    "{\"XRes\":64,\"YRes\":48,\"PanFOV\":90,\"Framerate\":60,\"Lang\":\"en\"}";

// When the system refuses the render workers' and the table builders' threads, the game goes on
// with those it got, here up to the missing fonts. Every thread gets a stack of 500 MB, so SDL's
// own one still fits under the limit but hardly any of the renderer's do.
TEST(Program, ThreadsTheSystemRefusesAreDoneWithout) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer needs more address space than the limit";
#endif
  const test::TempDir dir;
  dir.Write("config.json", kSmallMute);
  const test::Outcome outcome =
      test::RunProgramIn(dir.Path(), "ulimit -s 500000; ulimit -v 1000000;");
  EXPECT_EQ(outcome.output, "Error: Couldn't open fonts/dejavumonob.ttf\n");
  EXPECT_EQ(outcome.status, 1);
}

// Sound is not among the threads the game goes on without: the renderer's threads start after the
// audio's, so a limit on threads or address space leaves them fewer workers, never the game
// without its audio thread. The process limits hold only for an unprivileged user, which the
// game runs as here (root is not held to them); the uid is one no other process has, since the
// limit counts every thread of the user. 16 is a limit players meet; with 4 the old order failed
// on any machine of two or more processors.
TEST(Program, ALimitOnThreadsLeavesTheAudioItsThread) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer needs more address space than the limits";
#endif
  constexpr const char* kAsUser = " setpriv --reuid=54321 --regid=54321 --clear-groups";
  struct Case {
    std::string limit;
    std::string runner;
    const char* settings;
  };
  const Case cases[] = {
      {"", std::string("exec prlimit --nproc=16") + kAsUser, kSmallWithSound},
      {"", std::string("exec prlimit --nproc=4") + kAsUser, kSmallWithSound},
      {"ulimit -v 536000;", "exec",
       "{\"XRes\":1280,\"YRes\":720,\"PanFOV\":90,\"Framerate\":60,\"Lang\":\"en\"}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit + c.runner + " " + c.settings);
    const test::TempDir dir;
    std::filesystem::permissions(dir.Path(), std::filesystem::perms(0755));
    dir.Write("config.json", c.settings);
    const test::Outcome outcome = test::RunProgramIn(dir.Path(), c.limit, c.runner);
    EXPECT_EQ(outcome.output, "Error: Couldn't open fonts/dejavumonob.ttf\n");
    EXPECT_EQ(outcome.status, 1);
  }
}

// However little memory the system grants, the program ends with its one error line, never with
// an abort. The limits step through the start-up and the reading of a language table of nearly
// 1 MB, whose decoding takes tens of MB: somewhere a failed allocation must come up as the line.
TEST(Program, EveryMemoryLimitEndsWithTheErrorLine) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer needs more address space than the limit";
#endif
  const test::TempDir dir;
  dir.Write("config.json", kSmallMute);
  std::filesystem::create_symlink(std::filesystem::path(TALVINOR_DATA_DIR) / "fonts",
                                  dir.Path() / "fonts");
  std::string items = "[";
  for (int i = 0; items.size() < low::kMaxTextBytes - 100; ++i)
    items += "[\"item" + std::to_string(i) + "\",\"text\"],";
  items.back() = ']';
  dir.Write("langs/en/items.json", items);  // and no "intro.json": the intro ends the game

  std::set<std::string> lines;
  for (int megabytes = 64; megabytes <= 320; megabytes += 8) {
    SCOPED_TRACE(std::to_string(megabytes) + " MB");
    const test::Outcome outcome =
        test::RunProgramIn(dir.Path(), "ulimit -v " + std::to_string(megabytes << 10) + ";");
    EXPECT_TRUE(outcome.output.starts_with("Error: ")) << outcome.output;
    EXPECT_EQ(outcome.output.find('\n'), outcome.output.size() - 1) << outcome.output;
    EXPECT_EQ(outcome.status, 1);
    lines.insert(outcome.output);
  }
  EXPECT_TRUE(lines.contains("Error: Not enough memory!\n"));
  EXPECT_TRUE(lines.contains("Error: Cannot read json file intro.json\n"));
}

}  // namespace
}  // namespace talvinor

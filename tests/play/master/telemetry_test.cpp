#include "play/master/telemetry.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/core.hpp"
#include "play/font.hpp"
#include "support/driver.hpp"
#include "support/game_folder.hpp"
#include "support/test_location.hpp"

namespace talvinor {
namespace {

using test::Driver;
using test::GameFolder;
using test::Script;

TEST(Telemetry, TShowsTheLinesOfTheViewAndModeAndHidesThemAgain) {
  struct Case {
    const char* name;
    state::ViewMode view;
    state::OperMode mode;
    std::vector<std::string> afterFps;  // the lines below the frame rate
  };
  const std::string cpus = "CPUs = ";
  const Case cases[] = {
      {"panorama, free look",
       state::ViewPanorama,
       state::ModeFreelook,
       {"yaw = 20.00, pitch = -5.25", cpus}},
      {"panorama, fixed look",
       state::ViewPanorama,
       state::ModeFixedlook,
       {"yaw = 20.00, pitch = -5.25", "phi = 20.00, theta = -5.25", cpus}},
      {"panorama, talk",
       state::ViewPanorama,
       state::ModeTalk,
       {"yaw = 20.00, pitch = -5.25", cpus}},
      {"panorama, passive",
       state::ViewPanorama,
       state::ModePassive,
       {"yaw = 20.00, pitch = -5.25", cpus}},
      {"flat picture, fixed look", state::ViewFixed, state::ModeFixedlook, {}},
      {"flat picture, inventory", state::ViewFixed, state::ModeInventory, {}},
  };
  Driver d(test::SharedGameFolder().Path());
  const std::string cpuLine = cpus + std::to_string(d.Ctx().VideoNumCPU());
  const std::regex fps(R"(FPS = \d+\.\d\d)");
  const std::int64_t corner = -GameFolder::kWidth / 2 + 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d.St() = state::States{};
    test::TestLocation loc;
    loc.view = c.view;
    const auto lines = [&] { return loc.Find<master::Telemetry>()->Lines(); };
    std::uint32_t hidden = 0;
    // The middle row of each line as the screen showed it without the overlay.
    const std::int64_t fh = d.Ctx().FontHeight(font::FontTelemetry);
    const auto middle = [&](std::size_t line) {
      return 8 - GameFolder::kHeight / 2 + static_cast<std::int64_t>(line) * fh + fh / 2;
    };
    std::vector<std::uint32_t> bare;
    Script s;
    s.Pass().After([&] {
      d.Ctx().SetOrient(20, -5.25);
      d.St().Control.Mode = c.mode;
    });
    s.Pass().After([&] {
      EXPECT_TRUE(lines().empty());
      hidden = d.Pixel(corner, -GameFolder::kHeight / 2 + 12);
      for (std::size_t line = 0; line <= 4; ++line) bare.push_back(d.Pixel(corner, middle(line)));
    });
    s.Pass().Key(SDL_SCANCODE_T).After([&] {
      std::vector<std::string> got = lines();
      ASSERT_FALSE(got.empty());
      EXPECT_TRUE(std::regex_match(got.front(), fps)) << got.front();
      got.erase(got.begin());
      std::vector<std::string> expected = c.afterFps;
      if (!expected.empty()) expected.back() = cpuLine;
      EXPECT_EQ(got, expected);
      // Drawn in the top-left corner over a dark box.
      EXPECT_NE(d.Pixel(corner, -GameFolder::kHeight / 2 + 12), hidden);
      // One line under another, a line height apart, and nothing below the last.
      const std::size_t n = c.afterFps.size() + 1;
      for (std::size_t line = 0; line <= n; ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(d.Pixel(corner, middle(line)) != bare[line], line < n);
      }
    });
    s.Pass().Key(SDL_SCANCODE_T).After([&] { EXPECT_TRUE(lines().empty()); });
    test::PlayAndQuit(d, loc, s);
  }
}

}  // namespace
}  // namespace talvinor

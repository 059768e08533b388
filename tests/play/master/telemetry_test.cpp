#include "play/master/telemetry.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/core.hpp"
#include "overlay_support.hpp"
#include "play/font.hpp"
#include "support/blend_probe.hpp"
#include "support/driver.hpp"
#include "support/game_folder.hpp"
#include "support/test_location.hpp"
#include "support/text_probe.hpp"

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
  // The overlay's own font, so that a line drawn in another font of the list shows apart.
  GameFolder folder;
  test::UseGameFont(folder, "dejavumonob.ttf");
  Driver d(folder.Path());
  const std::string cpuLine = cpus + std::to_string(d.Ctx().VideoNumCPU());
  const std::regex fps(R"(FPS = \d+\.\d\d)");
  const std::int64_t corner = -GameFolder::kWidth / 2 + 10;
  // The overlay's top-left corner: its first line's box begins there.
  const std::int64_t left = 8 - GameFolder::kWidth / 2;
  const std::int64_t top = 8 - GameFolder::kHeight / 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d.St() = state::States{};
    test::TestLocation loc;
    loc.view = c.view;
    const auto lines = [&] { return loc.Find<master::Telemetry>()->Lines(); };
    std::uint32_t hidden = 0;
    std::uint32_t boxCorner = 0;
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
      boxCorner = d.Pixel(left, top);
      for (std::size_t line = 0; line <= 4; ++line) bare.push_back(d.Pixel(corner, middle(line)));
    });
    s.Pass().Key(SDL_SCANCODE_T).After([&] {
      std::vector<std::string> got = lines();
      ASSERT_FALSE(got.empty());
      // White letters in the overlay's font, each line a line height below the one before,
      // over a box of alpha 192; the inventory's grid covers them.
      if (c.mode != state::ModeInventory) {
        for (std::size_t line = 0; line < got.size(); ++line) {
          EXPECT_EQ(test::TextMisses(d, font::FontTelemetry, got[line], left,
                                     top + static_cast<std::int64_t>(line) * fh, 0xffffff, 2),
                    0)
              << got[line];
        }
        EXPECT_TRUE(test::ColoursNear(d.Pixel(left, top), test::Blended(boxCorner, 0, 192), 1));
      }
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

// Snapshots of what players see, made with the game's own content: the bare location in free
// and fixed look, and the four overlays over it. Each picture goes to the "real" folder of the
// snapshot folder, with a half-size copy under "real/half" for the README; each test also
// checks what a broken overlay would get wrong in the picture.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/core.hpp"
#include "core/video/animage.hpp"
#include "core/video/video_local.hpp"
#include "master/overlay_support.hpp"
#include "play/locs/dummy/dummy.hpp"
#include "play/master/cursor.hpp"
#include "play/state/state.hpp"
#include "support/driver.hpp"
#include "support/engine_probe.hpp"
#include "support/linked_data.hpp"
#include "support/temp_dir.hpp"

namespace talvinor {

using test::EngineProbe;
namespace {

namespace fs = std::filesystem;
using test::Driver;
using test::kFrame;
using test::Script;

// The made data folder seen through a folder of links, with its own settings but muted: the
// tests leave the data folder as it is.
class RealFolder {
 public:
  RealFolder() {
    test::LinkData(dir_.Path(), {"config.json"});
    std::ifstream in(fs::path(TALVINOR_DATA_DIR) / "config.json");
    nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) {
      throw std::runtime_error("the data folder's config.json is not a settings object");
    }
    settings["Mute"] = true;
    dir_.Write("config.json", settings.dump(2));
  }

  const fs::path& Path() const { return dir_.Path(); }

 private:
  test::TempDir dir_;
};

const RealFolder& realFolder() {
  static const RealFolder folder;
  return folder;
}

fs::path realDir() { return fs::path(TALVINOR_SNAPSHOT_DIR) / "real"; }

// The screen averaged over squares of two by two pixels.
void writeHalf(Driver& d, const std::string& name) {
  const video::Context& v = *d.Ctx().Video;
  const int w = static_cast<int>(EngineProbe::width(v) / 2);
  const int h = static_cast<int>(EngineProbe::height(v) / 2);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (s == nullptr) throw std::runtime_error(SDL_GetError());
  auto* out = static_cast<std::uint8_t*>(s->pixels);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int dy = 0; dy < 2; ++dy) {
          for (int dx = 0; dx < 2; ++dx) {
            const std::size_t at = ((static_cast<std::size_t>(2 * y + dy) *
                                     static_cast<std::size_t>(EngineProbe::width(v))) +
                                    static_cast<std::size_t>(2 * x + dx)) *
                                   4;
            sum += EngineProbe::pixels(v)[at + static_cast<std::size_t>(c)];
          }
        }
        // The buffer holds blue, green, red; the surface red, green, blue.
        out[y * s->pitch + x * 3 + (2 - c)] = static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  }
  const fs::path file = realDir() / "half" / (name + ".png");
  const int saved = IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
  if (saved != 0) throw std::runtime_error(IMG_GetError());
}

void shoot(Driver& d, const std::string& name) {
  fs::create_directories(realDir() / "half");
  d.Snapshot("real/" + name);
  writeHalf(d, name);
}

std::uint32_t channel(std::uint32_t rgb, int shift) { return rgb >> shift & 0xff; }

// A grey the game draws its texts in, within a step of antialiasing.
bool greyNear(std::uint32_t rgb, int grey) {
  return test::ColoursNear(rgb, static_cast<std::uint32_t>(grey * 0x010101), 3);
}

// Rows of a screen rectangle (centred coordinates) holding a pixel for which `hit` holds.
std::vector<std::int64_t> rowsWith(const Driver& d, std::int64_t x0, std::int64_t y0,
                                   std::int64_t x1, std::int64_t y1,
                                   const std::function<bool(std::uint32_t)>& hit) {
  std::vector<std::int64_t> rows;
  for (std::int64_t y = y0; y < y1; ++y) {
    for (std::int64_t x = x0; x < x1; ++x) {
      if (hit(d.Pixel(x, y))) {
        rows.push_back(y);
        break;
      }
    }
  }
  return rows;
}

int countIn(const Driver& d, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
            const std::function<bool(std::uint32_t)>& hit) {
  int n = 0;
  for (std::int64_t y = y0; y < y1; ++y) {
    for (std::int64_t x = x0; x < x1; ++x) n += hit(d.Pixel(x, y)) ? 1 : 0;
  }
  return n;
}

// The opaque pixels of a picture drawn with its top-left corner at (x, y) that the screen shows
// unchanged, out of those that lie within `limit` pixels of its top or left edge (the cursor's
// label covers the rest). Returns {matching, compared}.
std::pair<int, int> pictureShown(const Driver& d, const std::string& file, std::int64_t x,
                                 std::int64_t y, std::int64_t limit) {
  auto frame = video::loadFrame("animages/" + file);
  if (!frame) throw std::runtime_error(frame.error().Message());
  int matching = 0;
  int compared = 0;
  for (std::int64_t py = 0; py < frame->height; ++py) {
    for (std::int64_t px = 0; px < frame->width; ++px) {
      if (px >= limit && py >= limit) continue;
      const auto* p = frame->pixels.data() + (py * frame->width + px) * 4;
      if (p[3] != 255) continue;
      ++compared;
      matching += test::ColoursNear(d.Pixel(x + px, y + py), test::RgbOf(p)) ? 1 : 0;
    }
  }
  return {matching, compared};
}

// The cursor picture of a shape drawn centred on the pointer.
void expectCursorAtPointer(Driver& d, state::CursorMode shape) {
  const std::string file = master::Cursor::kPictures[static_cast<std::size_t>(shape)];
  auto frame = video::loadFrame("animages/" + file);
  ASSERT_TRUE(frame) << file;
  const auto [px, py] = d.Ctx().MousePos();
  const auto [matching, compared] = pictureShown(
      d, file, px - (frame->width >> 1), py - (frame->height >> 1), (frame->width >> 1) + 6);
  EXPECT_GT(compared, 20) << file;
  EXPECT_EQ(matching, compared) << file << " is not drawn at the pointer";
}

// The cursor's label: yellow letters below and right of the pointer.
int labelPixels(Driver& d) {
  const auto [px, py] = d.Ctx().MousePos();
  return countIn(d, px + 8, py + 8, px + 300, py + 40, [](std::uint32_t rgb) {
    return channel(rgb, 16) > 200 && channel(rgb, 8) > 200 && channel(rgb, 0) < 80;
  });
}

bool textWhite(std::uint32_t rgb) { return greyNear(rgb, 240); }

// Starts "DUMMY" and lets its crossfade from black end.
Script started() {
  Script s;
  s.Pass();
  s.Pass().Advance(600);
  return s;
}

void run(Driver& d, Script s) {
  s.Pass().Advance(kFrame).Key(SDL_SCANCODE_F10);
  const Error err = d.RunLocation(dummy::Play, std::move(s));
  ASSERT_FALSE(err) << err.Message();
  EXPECT_FALSE(d.RanOut());
}

TEST(RealSnapshots, DummyInFreeLookAndInFixedLookWithAnItemInHand) {
  Driver d(realFolder().Path());
  d.St().Playstate.Loc = "DUMMY";
  d.Ctx().SetOrient(20, 5);
  Script s = started();
  s.After([&] {
    EXPECT_EQ(d.St().Control.Mode, state::ModeFreelook);
    // The panorama fills the screen: a coarse grid of it shows many colours, no black.
    std::set<std::uint32_t> colours;
    int black = 0;
    for (std::int64_t y = -350; y < 360; y += 10) {
      for (std::int64_t x = -630; x < 640; x += 10) {
        colours.insert(d.Pixel(x, y));
        black += d.Pixel(x, y) == 0 ? 1 : 0;
      }
    }
    EXPECT_GT(colours.size(), 500u);
    EXPECT_EQ(black, 0);
    shoot(d, "dummy_freelook");
  });
  s.Pass().Advance(kFrame).Key(SDL_SCANCODE_TAB);
  s.Pass().Advance(kFrame).Move(180, 110).After([&] { d.St().Control.Item = "globe"; });
  s.Pass().Advance(kFrame).After([&] {
    EXPECT_EQ(d.St().Control.Mode, state::ModeFixedlook);
    EXPECT_EQ(d.Ctx().MousePos(), std::make_pair(std::int64_t{180}, std::int64_t{110}));
    expectCursorAtPointer(d, state::CursorUse);
    EXPECT_GT(labelPixels(d), 30) << "the item's label";
    shoot(d, "dummy_fixedlook_use");
  });
  run(d, std::move(s));
}

TEST(RealSnapshots, DescriptionBoxOverThePanorama) {
  Driver d(realFolder().Path());
  d.Ctx().SetOrient(20, 5);
  // The centre band the box covers, and how much of it was dark before.
  const std::int64_t x0 = -240, x1 = 240, y0 = -12, y1 = 12;
  const int band = static_cast<int>((x1 - x0) * (y1 - y0));
  int darkBefore = 0;
  Script s = started();
  s.After([&] {
    darkBefore = countIn(d, x0, y0, x1, y1, test::Dark);
    d.St().Control.Describe({"globe_dscr1"});
  });
  s.Pass().Advance(kFrame).After([&] {
    EXPECT_EQ(d.St().Control.Mode, state::ModeDescribe);
    const int dark = countIn(d, x0, y0, x1, y1, test::Dark);
    const int text = countIn(d, x0, y0, x1, y1, textWhite);
    EXPECT_LT(darkBefore * 4, band) << "the panorama behind is not dark itself";
    EXPECT_GT(dark * 2, band) << "the box is dark between the letters";
    EXPECT_GT(text, 100) << "the description's letters";
    shoot(d, "description");
  });
  run(d, std::move(s));
}

TEST(RealSnapshots, BookPageOfTheTowerRoom) {
  Driver d(realFolder().Path());
  d.Ctx().SetOrient(20, 5);
  Script s = started();
  s.After([&] {
    ASSERT_FALSE(d.Ctx().LangAdd("toweroom.json"));
    std::vector<std::string> pages;
    for (int i = 1; i <= 7; ++i) pages.push_back("book_page" + std::to_string(i));
    d.St().Control.Read(pages);
  });
  s.Pass().Advance(kFrame).Click(2);  // on to the second page, where the story begins
  s.Pass().Advance(kFrame).After([&] {
    EXPECT_EQ(d.St().Control.Mode, state::ModeRead);
    EXPECT_EQ(d.St().Control.PageSel, 1);
    auto page = video::loadFrame("animages/master/paperpage.webp");
    ASSERT_TRUE(page);
    const std::int64_t left = -(page->width >> 1);
    const std::int64_t top = -(page->height >> 1);
    // The sheet lies centred: a column of its right margin, free of text, shows it unchanged...
    const std::int64_t x = left + page->width - 14;
    int shown = 0;
    int opaque = 0;
    for (std::int64_t y = top + 20; y < top + page->height - 20; y += 4) {
      const auto* p = page->pixels.data() + ((y - top) * page->width + (x - left)) * 4;
      if (p[3] != 255) continue;
      ++opaque;
      shown += test::ColoursNear(d.Pixel(x, y), test::RgbOf(p)) ? 1 : 0;
    }
    EXPECT_GT(opaque, 20);
    EXPECT_EQ(shown, opaque) << "the page picture is not where the book lies";
    // ... and dark letters on its upper half.
    const int letters =
        countIn(d, left + 16, top + 4, left + page->width - 16, 0, [](std::uint32_t rgb) {
          return channel(rgb, 16) < 64 && channel(rgb, 8) < 64 && channel(rgb, 0) < 64;
        });
    EXPECT_GT(letters, 300);
    shoot(d, "book_page");
  });
  run(d, std::move(s));
}

TEST(RealSnapshots, ConversationWithPortraitSpeechAndReplies) {
  Driver d(realFolder().Path());
  d.Ctx().SetOrient(20, 5);
  auto& control = d.St().Control;
  video::AnimageRef portrait;
  const std::int64_t left = -640, top = -360;
  Script s = started();
  s.After([&] {
    ASSERT_FALSE(d.Ctx().LangAdd("cave.json"));
    auto loaded = d.Ctx().LoadAnimage("cave/rembr_flora_talk.png");
    ASSERT_TRUE(loaded) << loaded.error().Message();
    portrait = *loaded;
    control.StartTalk("flora", portrait);
    control.Speak({"speak_flora_greet1"});
    control.Tell({"tell_flora_who", "tell_flora_where", "tell_flora_mixpers", "tell_flora_task",
                  "tell_flora_bye"});
  });
  s.Pass().Advance(kFrame);  // the speech is built
  s.Pass().Advance(kFrame).After([&] {
    const auto [matching, compared] =
        pictureShown(d, "cave/rembr_flora_talk.png", left + 8, top + 8, 1 << 20);
    EXPECT_GT(compared, 1000);
    EXPECT_EQ(matching, compared) << "the portrait at the top left";
    // The speech box right of the portrait: dark, with the speech's letters.
    EXPECT_TRUE(test::DarkRow(d, top + 10, left + 150, left + 600));
    EXPECT_GT(countIn(d, left + 148, top + 12, left + 900, top + 60, textWhite), 100);
    shoot(d, "talk_speech");
  });
  s.Pass().Advance(kFrame).Click(2);
  s.Pass().Advance(kFrame);  // the replies are built
  s.Pass().Advance(kFrame).Wheel(-1);
  s.Pass().Advance(kFrame).After([&] {
    EXPECT_EQ(control.TellSel, 1);
    // The reply box rises from the bottom edge: find its top, then its letters.
    std::int64_t boxTop = 360 - 20;
    while (boxTop > 0 && test::DarkRow(d, boxTop - 1, left + 12, 640 - 20)) --boxTop;
    const auto normal = rowsWith(d, left + 12, boxTop, 640 - 16, 360 - 16,
                                 [](std::uint32_t rgb) { return greyNear(rgb, 144); });
    const auto lit = rowsWith(d, left + 12, boxTop, 640 - 16, 360 - 16, textWhite);
    ASSERT_FALSE(normal.empty());
    ASSERT_FALSE(lit.empty());
    // The second of five replies is lit: the first lies above it, the other three below.
    EXPECT_LT(normal.front(), lit.front());
    EXPECT_GT(normal.back(), lit.back());
    EXPECT_GT(360 - boxTop, 5 * 20) << "five rows of replies";
    shoot(d, "talk_replies");
  });
  run(d, std::move(s));
}

TEST(RealSnapshots, InventoryWithAHoveredItemAndAnItemInHand) {
  Driver d(realFolder().Path());
  d.Ctx().SetOrient(20, 5);
  d.St().Playstate.Items = {"globe", "rodent", "vase", "bluejug", "stonehead"};
  // The top row of the grid at 1280 x 720: slots of 72 on a pitch of 96, from margins of 28
  // and 36.
  const auto slot = [](std::int64_t col) {
    return std::make_pair(28 - 640 + 96 * col, std::int64_t{36 - 360});
  };
  // The frame's innermost ring left of a slot, halfway down.
  const auto ring = [&](std::int64_t col) {
    const auto [x, y] = slot(col);
    return d.Pixel(x - 1, y + 36);
  };
  const auto [rodentX, rodentY] = slot(1);
  const auto [globeX, globeY] = slot(0);
  Script s = started();
  s.Pass().Advance(kFrame).Key(SDL_SCANCODE_TAB);
  s.Pass().Advance(kFrame).Key(SDL_SCANCODE_I);
  s.Pass().Advance(kFrame).Move(rodentX + 36, rodentY + 36);
  s.Pass().Advance(kFrame).After([&] {
    EXPECT_EQ(d.St().Control.Mode, state::ModeInventory);
    for (int shift : {0, 8, 16}) {
      EXPECT_GT(channel(ring(1), shift), channel(ring(2), shift) + 40)
          << "the slot under the pointer is highlighted";
      EXPECT_NEAR(channel(ring(0), shift), channel(ring(2), shift), 8) << "the others are not";
    }
    expectCursorAtPointer(d, state::CursorTake);
    EXPECT_GT(labelPixels(d), 30) << "the hovered item's label";
    shoot(d, "inventory_hover");
  });
  s.Pass().Advance(kFrame).Click(0);
  s.Pass().Advance(kFrame).Move(globeX - rodentX, globeY - rodentY);
  s.Pass().Advance(kFrame).After([&] {
    EXPECT_EQ(d.St().Control.Item, "rodent");
    EXPECT_GT(channel(ring(0), 8), channel(ring(1), 8) + 40);
    expectCursorAtPointer(d, state::CursorUseon);
    EXPECT_GT(labelPixels(d), 60) << "the label of both items";
    shoot(d, "inventory_in_hand");
  });
  run(d, std::move(s));
}

}  // namespace
}  // namespace talvinor

// Checks the made data folder the way the game reads it: every picture loads with SDL2_image
// (a name is a picture file or a folder of frames 0001, 0002, ...), every font opens with
// SDL2_ttf, every text id the common code shows has a text, and the settings are complete.
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/lang_table.hpp"
#include "frame_files.hpp"
#include "support/files.hpp"

namespace {

namespace fs = std::filesystem;
using talvinor::test::ReadFile;
using talvinor::test::ReadLang;
// The made data folder, given by the build as TALVINOR_DATA_DIR; every path the tests read is
// joined under it.
const fs::path kData = TALVINOR_DATA_DIR;

// What loadPicture learns from the frames of one picture; a default Frames, with count 0, stands
// for a missing picture or one with an unreadable frame.
struct Frames {
  int count = 0;
  int width = 0;
  int height = 0;
  // Stays true only while each frame has the first frame's width and height.
  bool sameSize = true;
  // Becomes true once any pixel of any frame has an alpha below 255.
  bool hasAlpha = false;
  bool cornersClear = true;  // top-left pixel fully transparent in every frame
};

// Decodes with IMG_Load, then converts to ARGB8888 so that each pixel is one Uint32 with alpha in
// its top 8 bits, which the callers read with >> 24. It returns nullptr when decoding fails, and
// the caller owns the result and must free it.
SDL_Surface* loadArgb(const fs::path& path) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (raw == nullptr) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  return argb;
}

// Loads a picture the way the game does: the file itself, else the frame folder of its name.
Frames loadPicture(const std::string& name) {
  Frames f;
  // Empty when neither the file nor a frame 0001 exists; count then stays 0 and the caller's
  // minFrames check fails.
  const std::vector<fs::path> files = talvinor::test::FrameFiles(kData, name);
  for (const fs::path& path : files) {
    SDL_Surface* s = loadArgb(path);
    // One unreadable frame voids the whole picture, so a broken animation reports count 0 rather
    // than the frames before it.
    if (s == nullptr) return Frames{};
    // The first frame sets the size that the others are compared with.
    if (f.count == 0) {
      f.width = s->w;
      f.height = s->h;
    }
    f.sameSize = f.sameSize && s->w == f.width && s->h == f.height;
    const auto* px = static_cast<const Uint32*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
      for (int x = 0; x < s->w; ++x) {
        // The pitch counts bytes and rows may be padded past w, so the row length in Uint32 pixels
        // is pitch / 4, not w.
        if ((px[y * (s->pitch / 4) + x] >> 24) < 255) f.hasAlpha = true;
      }
    }
    // Only pixel (0, 0) is tested, and one opaque corner in any frame makes the result false for
    // good.
    f.cornersClear = f.cornersClear && (px[0] >> 24) == 0;
    SDL_FreeSurface(s);
    ++f.count;
  }
  return f;
}

class DataFolder : public testing::Test {
 protected:
  // Both libraries are started once, before any test of the suite, and shut down in reverse order
  // after the last one.
  static void SetUpTestSuite() {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP);
    TTF_Init();
  }
  static void TearDownTestSuite() {
    TTF_Quit();
    IMG_Quit();
  }
};

// One picture's expectations, checked by EveryPictureLoadsAndFitsItsPlace; the name is relative to
// animages.
struct PictureCase {
  const char* name;
  int minFrames;  // more than one: must be an animation
  int maxW, maxH;
  int exactW, exactH;  // 0: not fixed
  // Requires some translucent pixel and a fully transparent top-left pixel in every frame.
  bool transparentCorner;
};

// The two entries with minFrames 2 must resolve to frame folders, for example
// meta/talvinor/0001.png, 0002.png, because a single file yields count 1.
const PictureCase kPictures[] = {
    {"cursors/def.png", 1, 40, 40, 0, 0, true},
    {"cursors/look.png", 1, 40, 40, 0, 0, true},
    {"cursors/zone.png", 1, 40, 40, 0, 0, true},
    {"cursors/talk.png", 1, 40, 40, 0, 0, true},
    {"cursors/read.png", 1, 40, 40, 0, 0, true},
    {"cursors/hand.png", 1, 40, 40, 0, 0, true},
    {"cursors/take.png", 1, 40, 40, 0, 0, true},
    {"cursors/use.png", 1, 40, 40, 0, 0, true},
    {"cursors/useon.png", 1, 40, 40, 0, 0, true},
    {"cursors/zoomin.png", 1, 40, 40, 0, 0, true},
    {"cursors/zoomout.png", 1, 40, 40, 0, 0, true},
    {"cursors/exit.png", 1, 40, 40, 0, 0, true},
    {"items/bluejug.png", 1, 72, 72, 0, 0, true},
    {"items/globe.png", 1, 72, 72, 0, 0, true},
    {"items/rodent.png", 1, 72, 72, 0, 0, true},
    {"items/rodentinglobe.png", 1, 72, 72, 0, 0, true},
    {"items/rodglbpaint.png", 1, 72, 72, 0, 0, true},
    {"items/stonehead.png", 1, 72, 72, 0, 0, true},
    {"items/vase.png", 1, 72, 72, 0, 0, true},
    // the book page with its frame must fit the smallest supported screen
    {"master/paperpage.webp", 1, 1280 - 16, 720 - 16, 0, 0, false},
    {"meta/backgr_menu.png", 1, 1280, 720, 1280, 720, false},
    {"meta/backgr_credits.png", 1, 1280, 720, 1280, 720, false},
    {"meta/title.png", 1, 1280, 260, 0, 0, true},
    // the intro draws the texts 144 pixels above and below the centre
    {"meta/talvinor.png", 2, 1280, 288, 0, 0, true},
    {"meta/ririvozoriv.png", 2, 200, 200, 0, 0, true},
    {"meta/productor.png", 1, 1280, 288, 0, 0, true},
};

TEST_F(DataFolder, EveryPictureLoadsAndFitsItsPlace) {
  for (const PictureCase& c : kPictures) {
    SCOPED_TRACE(c.name);
    const Frames f = loadPicture(c.name);
    // An ASSERT ends the whole test at the first failing picture, since size checks on count 0
    // would mean nothing.
    ASSERT_GE(f.count, c.minFrames) << "missing, unreadable, or not animated";
    EXPECT_TRUE(f.sameSize) << "frames of one animation differ in size";
    EXPECT_LE(f.width, c.maxW);
    EXPECT_LE(f.height, c.maxH);
    EXPECT_GT(f.width, 0);
    if (c.exactW != 0) {
      EXPECT_EQ(f.width, c.exactW);
      EXPECT_EQ(f.height, c.exactH);
    }
    if (c.transparentCorner) {
      EXPECT_TRUE(f.hasAlpha && f.cornersClear) << "should stand free on a transparent ground";
    }
  }
}

TEST_F(DataFolder, CursorsAreDrawnAroundTheirCentre) {
  // The game draws a cursor centred on the pointer: the middle of its picture must lie inside
  // the drawn shape's bounding box, not at an edge of it.
  for (const char* name : {"look", "zone", "talk", "read", "hand", "take", "use", "useon", "zoomin",
                           "zoomout", "exit"}) {
    SCOPED_TRACE(name);
    SDL_Surface* s = loadArgb(kData / "animages" / "cursors" / (std::string(name) + ".png"));
    ASSERT_NE(s, nullptr);
    // The box starts inverted, with x0 = w and x1 = -1, so the first opaque pixel sets all four
    // edges.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    const auto* px = static_cast<const Uint32*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
      for (int x = 0; x < s->w; ++x) {
        // Only alpha above 200 counts as the drawn shape, so faint soft edges do not widen the
        // box.
        if ((px[y * (s->pitch / 4) + x] >> 24) > 200) {
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
      }
    }
    // For example, a 40 pixel wide cursor whose shape spans x 10 to 29 has its middle at 19.5
    // against 20, well within 4.
    EXPECT_NEAR((x0 + x1) / 2.0, s->w / 2.0, 4.0);
    EXPECT_NEAR((y0 + y1) / 2.0, s->h / 2.0, 4.0);
    SDL_FreeSurface(s);
  }
}

TEST_F(DataFolder, AnimatedLogosAreNotShadowedByAPictureFile) {
  // The game prefers a picture file to the frame folder of the same name.
  EXPECT_FALSE(fs::exists(kData / "animages" / "meta" / "talvinor.png"));
  EXPECT_FALSE(fs::exists(kData / "animages" / "meta" / "ririvozoriv.png"));
}

TEST_F(DataFolder, EveryFontOfTheListOpensAndRendersWithItsLicence) {
  const std::pair<const char*, int> fonts[] = {
      {"dejavumonob.ttf", 14}, {"sansation.ttf", 16}, {"lato.ttf", 16},
      {"hack.ttf", 14},        {"play.ttf", 14},      {"droidserif.ttf", 13},
      {"philosopher.ttf", 15}, {"alice.ttf", 15},     {"hack.ttf", 14},
  };
  for (const auto& [file, size] : fonts) {
    SCOPED_TRACE(file);
    TTF_Font* font = TTF_OpenFont((kData / "fonts" / file).c_str(), size);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    // The line height must be at least the point size the font was opened at.
    EXPECT_GE(TTF_FontHeight(font), size);
    SDL_Surface* text =
        TTF_RenderUTF8_Blended(font, "Dormouse, globe & jug: 1.0.0 «é»", {255, 255, 255, 255});
    ASSERT_NE(text, nullptr);
    // The sample line must be wider than ten times the size, for example more than 140 pixels at
    // 14 points, so that a font whose glyphs render as nothing or almost nothing fails.
    EXPECT_GT(text->w, 10 * size);
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
    // Each font needs a licence file named after it with .licence.txt appended, over 500 bytes
    // long.
    EXPECT_GT(fs::file_size(kData / "fonts" / (std::string(file) + ".licence.txt")), 500u);
  }
}

TEST_F(DataFolder, EveryCommonTextIdHasAText) {
  const std::map<std::string, std::vector<std::string>> ids = {
      {"items.json",
       {"bluejug",
        "globe",
        "rodent",
        "rodentinglobe",
        "rodglbpaint",
        "stonehead",
        "vase",
        "bluejug_dscr1",
        "globe_dscr1",
        "rodent_dscr1",
        "rodent_dscr2",
        "rodentinglobe_dscr1",
        "rodglbpaint_dscr1",
        "stonehead_dscr1",
        "vase_dscr1",
        "rodentinglobe_cmb_bluejug_dscr1",
        "globe_cmb_rodent1",
        "globe_cmb_rodent2",
        "rodent_cmb_vase",
        "comb_fail1",
        "comb_fail2",
        "comb_fail3",
        "comb_fail_self",
        "use_fail1",
        "use_fail2",
        "use_fail3"}},
      {"intro.json", {"byline", "production"}},
      {"meta.json",
       {"meta_resume", "meta_save", "meta_quit", "meta_load", "meta_help", "meta_new"}},
  };
  for (const auto& [file, wanted] : ids) {
    auto table = ReadLang(file);
    // On a std::map, operator[] inserts an empty string for an absent id, so a missing id fails
    // the same way as an empty text.
    for (const std::string& id : wanted) EXPECT_FALSE(table[id].empty()) << file << ": " << id;
  }
}

TEST_F(DataFolder, HelpAndCreditsAreLineFilesWithContent) {
  for (const char* file : {"help.txt", "credits.txt"}) {
    SCOPED_TRACE(file);
    const std::string text = ReadFile(kData / "langs" / "en" / file);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << "the game drops text after the last newline";
    EXPECT_EQ(text.find('\r'), std::string::npos) << "a carriage return would be shown";
    // More than five newlines means at least six lines of text.
    EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 5);
  }
}

TEST_F(DataFolder, SettingsHaveEveryKeyWithItsType) {
  // With exceptions turned off, malformed JSON parses to a discarded value that is not an object,
  // so the ASSERT fails instead of the test throwing.
  const nlohmann::json cfg = nlohmann::json::parse(ReadFile(kData / "config.json"), nullptr, false);
  ASSERT_TRUE(cfg.is_object());
  for (const char* key : {"AppWindowName", "Lang"}) EXPECT_TRUE(cfg[key].is_string()) << key;
  for (const char* key : {"FullScr", "FullScrDesk", "VSync", "LeftHand", "Mute"}) {
    EXPECT_TRUE(cfg[key].is_boolean()) << key;
  }
  for (const char* key : {"XRes", "YRes", "Framerate", "VolSound", "VolVoice", "VolMusic"}) {
    EXPECT_TRUE(cfg[key].is_number_integer()) << key;
  }
  for (const char* key : {"PanFOV", "MousePanSensit"}) EXPECT_TRUE(cfg[key].is_number()) << key;
  // The defaults of value() are picked to fail the checks when a key is absent: an odd width of 1,
  // a frame rate of 0, and volumes of -1 and 999 outside 0 to 128.
  EXPECT_EQ(cfg.value("XRes", 1) % 2, 0) << "the renderer needs an even width";
  EXPECT_GE(cfg.value("Framerate", 0), 1);
  for (const char* key : {"VolSound", "VolVoice", "VolMusic"}) {
    EXPECT_GE(cfg.value(key, -1), 0) << key;
    EXPECT_LE(cfg.value(key, 999), 128) << key;
  }
  // The default "?" names no language folder, so a missing Lang fails here as well.
  EXPECT_TRUE(fs::is_directory(kData / "langs" / cfg.value("Lang", std::string("?"))));
}

TEST_F(DataFolder, SavesFolderExists) { EXPECT_TRUE(fs::is_directory(kData / "saves")); }

TEST_F(DataFolder, ContactSheetShowsThePictures) {
  SDL_Surface* sheet = IMG_Load(TALVINOR_CONTACT_SHEET);
  ASSERT_NE(sheet, nullptr);
  // it holds the two full-screen backgrounds at real size, one above the other
  EXPECT_GE(sheet->w, 1280);
  // Two 720 pixel high backgrounds, one above the other, need at least 1440 rows.
  EXPECT_GE(sheet->h, 2 * 720);
  SDL_FreeSurface(sheet);
}

}  // namespace

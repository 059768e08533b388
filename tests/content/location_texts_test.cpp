// The texts of the five game locations: every id a location looks up has a text in its
// language file, and every text fits the box the game shows it in at the smallest screen.
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/lang_table.hpp"
#include "content/location_ids.hpp"

namespace {

namespace fs = std::filesystem;
using namespace talvinor::test;

const fs::path kData = TALVINOR_DATA_DIR;
constexpr int kScreenW = 1280;  // the width of the smallest screen the game is made for

// Every id of a file, by what shows it.
struct FileIds {
  std::string file;
  std::vector<std::string> speeches, replies, labels, descriptions, pages;
};

std::vector<FileIds> allFiles() {
  std::vector<FileIds> files;
  for (const auto& [file, labels] : kLabels) {
    FileIds f{file, {}, {}, labels, kDescriptions.at(file), {}};
    if (file == "cave.json") f.speeches = kFloraSpeeches, f.replies = kFloraReplies;
    if (file == "wimpfen.json") f.speeches = kTroopSpeeches, f.replies = kTroopReplies;
    if (file == "toweroom.json") f.pages = kBookPages;
    files.push_back(f);
  }
  return files;
}

TEST(LocationTexts, EveryIdOfEveryLocationHasAText) {
  for (const FileIds& f : allFiles()) {
    SCOPED_TRACE(f.file);
    auto table = ReadLang(f.file);
    std::size_t count = 0;
    for (const auto* ids : {&f.speeches, &f.replies, &f.labels, &f.descriptions, &f.pages}) {
      for (const std::string& id : *ids) {
        EXPECT_FALSE(table[id].empty()) << id;
        ++count;
      }
    }
    // No text is left over that no location looks up (a misspelt id would be one).
    EXPECT_EQ(table.size(), count);
  }
}

// Fonts and sizes of the game's font list.
struct Font {
  const char* file;
  int size;
};
constexpr Font kTalk = {"philosopher.ttf", 15};
constexpr Font kDescribe = {"droidserif.ttf", 13};
constexpr Font kBook = {"alice.ttf", 15};
constexpr Font kLabel = {"play.ttf", 14};

class TextFit : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    TTF_Init();
    IMG_Init(IMG_INIT_WEBP | IMG_INIT_PNG);
  }
  static void TearDownTestSuite() {
    IMG_Quit();
    TTF_Quit();
  }

  // Height and width of the text as the game renders it, wrapped at wrap pixels (0: one line).
  static std::pair<int, int> measure(const Font& font, const std::string& text, int wrap) {
    TTF_Font* f = TTF_OpenFont((kData / "fonts" / font.file).c_str(), font.size);
    EXPECT_NE(f, nullptr) << font.file;
    if (f == nullptr) return {0, 0};
    SDL_Surface* s = wrap > 0
                         ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), {255, 255, 255, 255},
                                                          static_cast<Uint32>(wrap))
                         : TTF_RenderUTF8_Blended(f, text.c_str(), {255, 255, 255, 255});
    std::pair<int, int> size{s ? s->w : 0, s ? s->h : 0};
    SDL_FreeSurface(s);
    TTF_CloseFont(f);
    return size;
  }
  static int lineSkip(const Font& font) {
    TTF_Font* f = TTF_OpenFont((kData / "fonts" / font.file).c_str(), font.size);
    if (f == nullptr) return 0;
    const int skip = std::max(TTF_FontLineSkip(f), TTF_FontHeight(f));
    TTF_CloseFont(f);
    return skip;
  }
};

TEST_F(TextFit, EveryTextFitsItsBox) {
  // Speech box wraps at W - 160 beside the portrait; the reply rows at W - 24 with their
  // number in front; descriptions at W / 2 in a box centred on the screen; labels are one line
  // at the pointer.
  struct Limit {
    const char* what;
    const Font& font;
    int wrap;
    int maxLines;
    int maxWidth;
  };
  const Limit speech{"speech", kTalk, kScreenW - 160, 3, kScreenW - 160};
  const Limit reply{"reply", kTalk, kScreenW - 24, 1, kScreenW - 24};
  const Limit describe{"description", kDescribe, kScreenW / 2, 6, kScreenW / 2};
  const Limit label{"label", kLabel, 0, 1, 320};
  for (const FileIds& f : allFiles()) {
    auto table = ReadLang(f.file);
    const auto check = [&](const Limit& limit, const std::vector<std::string>& ids,
                           const std::string& prefix) {
      for (const std::string& id : ids) {
        SCOPED_TRACE(f.file + ": " + id);
        const auto [w, h] = measure(limit.font, prefix + table[id], limit.wrap);
        EXPECT_GT(h, 0) << limit.what;
        EXPECT_LE(h, limit.maxLines * lineSkip(limit.font)) << limit.what << " has too many lines";
        EXPECT_LE(w, limit.maxWidth) << limit.what << " too wide";
      }
    };
    check(speech, f.speeches, "");
    check(reply, f.replies, "8. ");
    check(describe, f.descriptions, "");
    check(label, f.labels, "");
  }
}

TEST_F(TextFit, EveryBookPageFitsThePaper) {
  SDL_Surface* paper = IMG_Load((kData / "animages" / "master" / "paperpage.webp").c_str());
  ASSERT_NE(paper, nullptr);
  const int pageW = paper->w, pageH = paper->h;
  SDL_FreeSurface(paper);
  auto table = ReadLang("toweroom.json");
  for (const std::string& id : kBookPages) {
    SCOPED_TRACE(id);
    // The text stands 16 pixels in from the left and 4 from the top of the page.
    const auto [w, h] = measure(kBook, table[id], pageW - 32);
    EXPECT_GT(h, 0);
    EXPECT_LE(h + 4, pageH - 16);
    EXPECT_LE(w + 16, pageW - 16);
  }
}

}  // namespace

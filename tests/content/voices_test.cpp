// The voices of the data folder: every speech has its voice, the mixer loads it, it says the
// text of the language file (its length follows the text's), and the generator makes exactly
// these files again from the current texts.
#include "content/voice/voices.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/lang_table.hpp"
#include "content/location_ids.hpp"
#include "support/files.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using namespace talvinor::test;

const fs::path kData = TALVINOR_DATA_DIR;

struct Talker {
  const char* name;
  const char* langFile;
  const std::vector<std::string>& speeches;
};

const Talker kTalkers[] = {
    {"flora", "cave.json", kFloraSpeeches},
    {"troop", "wimpfen.json", kTroopSpeeches},
};

class Voices : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_OGG);
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

TEST_F(Voices, EverySpeechHasAVoiceThatTheMixerLoads) {
  EXPECT_EQ(kFloraSpeeches.size(), 15u);
  EXPECT_EQ(kTroopSpeeches.size(), 12u);
  for (const Talker& talker : kTalkers) {
    for (const std::string& id : talker.speeches) {
      const fs::path file = kData / "voices" / "en" / talker.name / (id + ".ogg");
      SCOPED_TRACE(file.string());
      Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
      ASSERT_NE(chunk, nullptr) << Mix_GetError();
      // 44100 frames of 4 bytes a second: at least half a second of speech.
      EXPECT_GT(chunk->alen, 44100u * 4 / 2);
      Mix_FreeChunk(chunk);
    }
  }
}

TEST_F(Voices, AVoiceLastsLongerForALongerText) {
  for (const Talker& talker : kTalkers) {
    SCOPED_TRACE(talker.name);
    auto texts = ReadLang(talker.langFile);
    const auto byLength = [&](const std::string& a, const std::string& b) {
      return texts[a].size() < texts[b].size();
    };
    const auto [shortest, longest] =
        std::minmax_element(talker.speeches.begin(), talker.speeches.end(), byLength);
    ASSERT_GT(texts[*longest].size(), texts[*shortest].size() * 3 / 2);
    const auto length = [&](const std::string& id) -> Uint32 {
      Mix_Chunk* chunk =
          Mix_LoadWAV((kData / "voices" / "en" / talker.name / (id + ".ogg")).c_str());
      if (chunk == nullptr) return 0;
      const Uint32 bytes = chunk->alen;
      Mix_FreeChunk(chunk);
      return bytes;
    };
    // Half as much text again gives clearly more speech, allowing for the room's echo that
    // follows every line.
    EXPECT_GT(length(*longest), length(*shortest) * 5 / 4) << *shortest << " vs " << *longest;
  }
}

TEST(VoiceMaker, MakesTheDataFolderVoicesAgainFromTheTexts) {
  TempDir out;
  // Given with a trailing slash, the language folder still names the language.
  const talvinor::Error err =
      talvinor::content::voice::MakeVoices(out.Path(), kData / "langs" / "en" / "");
  ASSERT_FALSE(err) << err.Message();
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out.Path())) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const fs::path relative = fs::relative(entry.path(), out.Path());
    SCOPED_TRACE(relative.string());
    EXPECT_EQ(ReadFile(entry.path()), ReadFile(kData / relative)) << "differs from the data folder";
  }
  EXPECT_EQ(files, kFloraSpeeches.size() + kTroopSpeeches.size());
}

TEST(VoiceMaker, ReportsAMissingLanguageFile) {
  TempDir out;
  const talvinor::Error err = talvinor::content::voice::MakeVoices(out.Path(), out.Path() / "xx");
  ASSERT_TRUE(err);
  EXPECT_NE(err.Message().find("cave.json"), std::string::npos) << err.Message();
}

}  // namespace

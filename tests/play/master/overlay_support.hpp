#pragma once

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/sound/ogg.hpp"
#include "support/game_folder.hpp"

namespace talvinor::test {

// Two seconds of a quiet tone, long enough to be still playing when a test looks; other
// lengths tell sounds apart.
inline void WriteTone(const GameFolder& folder, const std::string& relative,
                      std::size_t samplesAt22050 = 44100) {
  std::vector<float> samples(samplesAt22050, 0.1f);
  for (std::size_t i = 0; i < samples.size(); i += 2) samples[i] = -0.1f;
  std::filesystem::create_directories((folder.Path() / relative).parent_path());
  (void)content::sound::WriteOgg(folder.Path() / relative, samples, 1, 22050);
}

// A game folder with sound: the settings unmuted, the book's page-turn sound, and the language
// file "items.json" as given.
inline std::unique_ptr<GameFolder> SoundFolder(const std::string& itemTexts, int w = 320,
                                               int h = 200) {
  auto folder = std::make_unique<GameFolder>();
  folder->Write("config.json", R"({"AppWindowName": "test", "XRes": )" + std::to_string(w) +
                                   R"(, "YRes": )" + std::to_string(h) + R"(, "PanFOV": 90,
    "FullScr": false, "FullScrDesk": false, "VSync": false, "Framerate": 0,
    "MousePanSensit": 1, "LeftHand": false, "Mute": false, "VolSound": 100, "VolVoice": 100,
    "VolMusic": 100, "Lang": "en"})");
  folder->Write("langs/en/items.json", itemTexts);
  WriteTone(*folder, "sounds/master/pageturn.ogg");
  return folder;
}

// Puts the made data folder's font in place of the stand-in of that name, which all share one
// system font: a text drawn in another font of the list then shows apart.
inline void UseGameFont(const GameFolder& folder, const std::string& file) {
  std::filesystem::copy_file(std::filesystem::path(TALVINOR_DATA_DIR) / "fonts" / file,
                             folder.Path() / "fonts" / file,
                             std::filesystem::copy_options::overwrite_existing);
}

// Mixer channels playing now; channel 0 is the voice.
inline int Playing() { return Mix_Playing(-1); }

// A pixel under one of the overlays' dark boxes (black at alpha 240 or more): the stand-in
// panorama has at least 50 of blue everywhere, which the box takes below 16.
inline bool Dark(std::uint32_t rgb) {
  return (rgb >> 16 & 0xff) < 16 && (rgb >> 8 & 0xff) < 16 && (rgb & 0xff) < 16;
}

// A box with text on it: most pixels of a row through it are dark, between the letters.
template <class Driver>
bool DarkRow(const Driver& d, std::int64_t y, std::int64_t x0, std::int64_t x1) {
  int dark = 0;
  for (std::int64_t x = x0; x < x1; ++x) dark += Dark(d.Pixel(x, y)) ? 1 : 0;
  return dark * 2 > x1 - x0;
}

// A dark box filling columns left to right of row y: dark at both ends, its lighter outline
// just outside them.
template <class Driver>
void ExpectBoxSpan(const Driver& d, std::int64_t y, std::int64_t left, std::int64_t right) {
  EXPECT_TRUE(Dark(d.Pixel(left, y))) << left;
  EXPECT_FALSE(Dark(d.Pixel(left - 1, y))) << left - 1;
  EXPECT_TRUE(Dark(d.Pixel(right, y))) << right;
  EXPECT_FALSE(Dark(d.Pixel(right + 1, y))) << right + 1;
}

}  // namespace talvinor::test

/*
 * Tests config::Load, which reads config.json from the working folder into a Config. Each case
 * writes the file in a temporary folder the fixture changes into, then compares the fields the
 * file may set, via fileFields, with a default Config adjusted by the case. Keys match in any case
 * with the last occurrence winning, a null keeps the default, and unknown keys are ignored. Any
 * type mismatch, out-of-range number or malformed text fails with one message. NumCPU comes from
 * the process's CPU affinity whatever numeric or null value the file gives.
 */
#include "core/config/config.hpp"

#include <gtest/gtest.h>
#include <sched.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "support/temp_dir.hpp"

namespace talvinor::config {
namespace {

// Every field the file can set.
auto fileFields(const Config& c) {
  // std::tie makes a tuple of references, so one EXPECT_EQ compares all the fields and prints both
  // sides on a mismatch. NumCPU is left out because the machine sets it.
  return std::tie(c.AppWindowName, c.XRes, c.YRes, c.PanFOV, c.FullScr, c.FullScrDesk, c.VSync,
                  c.Framerate, c.MousePanSensit, c.LeftHand, c.Mute, c.VolSound, c.VolVoice,
                  c.VolMusic, c.Lang);
}

std::int64_t affinityProcessors() {
  cpu_set_t set;
  // Process id 0 means the calling process; CPU_COUNT gives how many processors it may run on.
  EXPECT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
  return CPU_COUNT(&set);
}

class ConfigLoad : public testing::Test {
 protected:
  Result<Config> loadFrom(const std::string& content) {
    dir.Write("config.json", content);
    return Load();
  }

  test::TempDir dir;
  // Declared after dir, so it is built once the folder exists and destroyed first, which restores
  // the old working folder before dir removes its own.
  test::ScopedChdir inDir{dir.Path()};
};

TEST_F(ConfigLoad, DecodesFittingFiles) {
  using namespace std::string_literals;  // g++ 12 warns falsely on assigning short literals
  struct Case {
    const char* content;
    void (*expect)(Config&);  // sets the expected fields on a zero record
  };
  const std::vector<Case> cases = {
      {"{}", [](Config&) {}},
      {"null", [](Config&) {}},  // the whole document null: nothing set
      {" \n{ }\n", [](Config&) {}},
      {R"({"AppWindowName":"Talvinor","XRes":1280,"YRes":720,"PanFOV":75.5,"FullScr":true,
           "FullScrDesk":true,"VSync":true,"Framerate":60,"MousePanSensit":0.25,
           "LeftHand":true,"Mute":true,"VolSound":100,"VolVoice":110,"VolMusic":64,
           "Lang":"en"})",
       [](Config& c) {
         c = {"Talvinor", 1280, 720,  75.5, true, true, true, 60,
              0.25,       true, true, 100,  110,  64,   "en", 0};
       }},
      {R"({"xres":640,"YRES":480,"lang":"de","appWINDOWname":"T","vsync":true})",
       [](Config& c) {
         c.XRes = 640, c.YRes = 480, c.Lang = "de"s, c.AppWindowName = "T"s, c.VSync = true;
       }},
      {R"({"Unknown":[1,{"XRes":5}],"XRes":1,"X_Res":2})", [](Config& c) { c.XRes = 1; }},
      {R"({"xres":1,"XRes":2,"xres":3})", [](Config& c) { c.XRes = 3; }},
      {R"({"Lang":"en","LANG":"fr"})", [](Config& c) { c.Lang = "fr"s; }},
      {R"({"XRes":null,"Lang":null,"FullScr":null,"PanFOV":null})", [](Config&) {}},
      {R"({"PanFOV":90,"VolSound":-1})", [](Config& c) { c.PanFOV = 90, c.VolSound = -1; }},
      {R"({"XRes":9223372036854775807,"YRes":-9223372036854775808})",
       [](Config& c) { c.XRes = INT64_MAX, c.YRes = INT64_MIN; }},
      {R"({"AppWindowName":"Tal\u00e9 \"v\""})",
       [](Config& c) { c.AppWindowName = "Tal\xc3\xa9 \"v\""s; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    const auto config = loadFrom(c.content);
    ASSERT_TRUE(config.has_value()) << config.error().Message();
    Config expected;
    c.expect(expected);
    EXPECT_EQ(fileFields(*config), fileFields(expected));
  }
}

TEST_F(ConfigLoad, RefusesFilesThatDoNotFit) {
  // Integers must be written without fraction or exponent, so 1280.0 and 1e3 fail.
  // 9223372036854775808 is one past INT64_MAX, and 1e400 is beyond a double. The document must be
  // exactly one object.
  std::vector<const char*> cases = {
      R"({"XRes":1280.5})",
      R"({"XRes":"1280"})",
      R"({"XRes":1280.0})",
      R"({"XRes":1e3})",
      R"({"XRes":true})",
      R"({"XRes":9223372036854775808})",
      R"({"XRes":{}})",
      R"({"FullScr":1})",
      R"({"FullScr":"true"})",
      R"({"Lang":5})",
      R"({"Lang":["en"]})",
      R"({"PanFOV":"90"})",
      R"({"PanFOV":1e400})",
      R"({"XRes":"x","XRes":1})",  // a later good value does not mend an earlier bad one
      R"({"NumCPU":"8"})",
      "[]",
      "42",
      R"("text")",
      "",
      "{",
      R"({"XRes":1} {})",
      R"({"XRes":1,})",
      "not json",
  };
  // About 200 KB nested 100000 deep, once a stack overflow.
  const std::string deep = "{\"AppWindowName\":\"t\",\"Deep\":" + std::string(100000, '[') +
                           std::string(100000, ']') + "}";
  // The pointer stays valid because deep outlives the loop that reads it.
  cases.push_back(deep.c_str());
  for (const char* content : cases) {
    SCOPED_TRACE(std::string(content).substr(0, 80));
    const auto config = loadFrom(content);
    ASSERT_FALSE(config.has_value());
    EXPECT_EQ(config.error().Message(), "Cannot unmarshal json data!");
  }
}

TEST_F(ConfigLoad, TakesProcessorCountFromTheMachine) {
  for (const char* content : {"{}", R"({"NumCPU":12345})", R"({"numcpu":null})"}) {
    SCOPED_TRACE(content);
    const auto config = loadFrom(content);
    ASSERT_TRUE(config.has_value());
    // Even 12345 in the file gives way to the affinity count.
    EXPECT_EQ(config->NumCPU, affinityProcessors());
    EXPECT_GE(config->NumCPU, 1);
  }
}

TEST_F(ConfigLoad, FailsWhenTheFileCannotBeRead) {
  auto config = Load();
  ASSERT_FALSE(config.has_value());
  EXPECT_EQ(config.error().Message(), "Cannot read json file!");

  // A folder named config.json cannot be read as a file and gives the same error as a missing one.
  std::filesystem::create_directory("config.json");
  config = Load();
  ASSERT_FALSE(config.has_value());
  EXPECT_EQ(config.error().Message(), "Cannot read json file!");
}

}  // namespace
}  // namespace talvinor::config

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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

}  // namespace
}  // namespace talvinor

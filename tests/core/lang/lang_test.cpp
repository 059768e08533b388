/*
 * Checks the language table. Init names the folder langs/<lang>, Add reads a JSON array of [id,
 * text] rows from it, and Get returns the text for an exact id or an empty string. Later rows and
 * later files replace earlier texts. A file that fails to read or parse is refused whole and
 * leaves the table as it was, and Clean empties the table but keeps the language.
 */
#include "core/lang/lang.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.hpp"

namespace talvinor::lang {
namespace {

class LangTable : public testing::Test {
 protected:
  void write(const std::string& file, const std::string& content) {
    dir.Write("langs/en/" + file, content);
  }

  // Declared in this order so the working directory is the temporary folder before the table is
  // made, and is restored before the folder is destroyed.
  test::TempDir dir;
  test::ScopedChdir inDir{dir.Path()};
  Context table = Init("en");
};

TEST_F(LangTable, NamesItsFolder) {
  const Context other = Init("de_formal");
  EXPECT_EQ(other.Dir(), "de_formal");
  EXPECT_EQ(other.FullDir(), "langs/de_formal");
}

TEST_F(LangTable, LaterRowsAndLaterFilesWin) {
  write("items.json", R"([["globe","A globe"],["vase","A vase"],["vase","The vase"]])");
  // Extra string cells after the text are skipped, and a null text reads as an empty string.
  write("cave.json", R"([["globe","Cave globe","ignored","also ignored"],["empty",null]])");
  ASSERT_FALSE(table.Add("items.json"));
  ASSERT_FALSE(table.Add("cave.json"));
  EXPECT_EQ(table.Get("globe"), "Cave globe");
  EXPECT_EQ(table.Get("vase"), "The vase");
  EXPECT_EQ(table.Get("empty"), "");
  EXPECT_EQ(table.Get("Vase"), "");  // ids match exactly
  EXPECT_EQ(table.Get("unknown"), "");
}

TEST_F(LangTable, AddsNothingFromAnEmptyOrNullFile) {
  write("items.json", R"([["globe","A globe"]])");
  ASSERT_FALSE(table.Add("items.json"));
  for (const char* content : {"[]", "null", " null\n"}) {
    SCOPED_TRACE(content);
    write("none.json", content);
    EXPECT_FALSE(table.Add("none.json"));
    EXPECT_EQ(table.Get("globe"), "A globe");
  }
}

TEST_F(LangTable, RefusesAMalformedFileWhole) {
  write("items.json", R"([["globe","A globe"],["vase","A vase"]])");
  ASSERT_FALSE(table.Add("items.json"));
  // Any bad row spoils the file: a non-string text, a row with fewer than two cells, a non-array
  // row, or a number among the extra cells. So do trailing text, an object, an unclosed array and
  // an empty file.
  const char* cases[] = {
      R"([["globe","New globe"],["vase",5]])",
      R"([["globe","New globe"],["vase"]])",
      R"([["globe","New globe"],[]])",
      R"([["globe","New globe"],null])",
      R"([["globe","New globe"],"vase"])",
      R"([["globe","New globe","extra",7]])",
      R"([["globe","New globe"]] trailing)",
      R"({"globe":"New globe"})",
      R"([["globe","New globe"])",
      "",
  };
  for (const char* content : cases) {
    SCOPED_TRACE(content);
    write("bad.json", content);
    const Error err = table.Add("bad.json");
    ASSERT_TRUE(err);
    EXPECT_EQ(err.Message(), "Cannot unmarshal json data from bad.json");
    EXPECT_EQ(table.Get("globe"), "A globe");
    EXPECT_EQ(table.Get("vase"), "A vase");
  }
}

TEST_F(LangTable, ReportsAFileThatCannotBeRead) {
  Error err = table.Add("items.json");
  ASSERT_TRUE(err);
  EXPECT_EQ(err.Message(), "Cannot read json file items.json");

  // A folder named like the file fails to read with the same message.
  std::filesystem::create_directories("langs/en/folder.json");
  err = table.Add("folder.json");
  ASSERT_TRUE(err);
  EXPECT_EQ(err.Message(), "Cannot read json file folder.json");
}

TEST_F(LangTable, CleanEmptiesTheTableButKeepsTheLanguage) {
  write("items.json", R"([["globe","A globe"]])");
  ASSERT_FALSE(table.Add("items.json"));
  table.Clean();
  EXPECT_EQ(table.Get("globe"), "");
  EXPECT_EQ(table.FullDir(), "langs/en");
  ASSERT_FALSE(table.Add("items.json"));
  EXPECT_EQ(table.Get("globe"), "A globe");
}

}  // namespace
}  // namespace talvinor::lang

// The generator must write the same bytes for the same sources, and the data folder in use
// must be what the current sources make (a stale cache entry would differ).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/cursors.hpp"
#include "content/items.hpp"
#include "content/pictures.hpp"
#include "support/files.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

using Maker = talvinor::Result<talvinor::content::Made> (*)(const fs::path&);

TEST(ContentGenerator, SameSourcesGiveSameBytes) {
  const std::pair<const char*, Maker> makers[] = {
      {"cursors", talvinor::content::MakeCursors},
      {"items", talvinor::content::MakeItems},
      {"book page", talvinor::content::MakeBookPage},
  };
  const talvinor::test::TempDir a, b;
  for (const auto& [what, make] : makers) {
    SCOPED_TRACE(what);
    auto first = make(a.Path());
    auto second = make(b.Path());
    ASSERT_TRUE(first.has_value()) << first.error().Message();
    ASSERT_TRUE(second.has_value()) << second.error().Message();
    ASSERT_FALSE(first->empty());
    for (const auto& pic : *first) {
      SCOPED_TRACE(pic.path.string());
      const std::string bytes = talvinor::test::ReadFile(a.Path() / pic.path);
      ASSERT_FALSE(bytes.empty());
      EXPECT_EQ(bytes, talvinor::test::ReadFile(b.Path() / pic.path));
      EXPECT_EQ(bytes, talvinor::test::ReadFile(fs::path(TALVINOR_DATA_DIR) / pic.path))
          << "the data folder is stale";
    }
  }
}

}  // namespace

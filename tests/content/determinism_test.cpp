// The generator must write the same bytes for the same sources, and the data folder in use
// must be what the current sources make (a stale cache entry would differ).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/cursors.hpp"
#include "content/items.hpp"
#include "content/pictures.hpp"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class TempDir {
 public:
  explicit TempDir(const std::string& name)
      : path_(fs::temp_directory_path() /
              (name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()))) {
    fs::remove_all(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

using Maker = talvinor::Result<talvinor::content::Made> (*)(const fs::path&);

TEST(ContentGenerator, SameSourcesGiveSameBytes) {
  const std::pair<const char*, Maker> makers[] = {
      {"cursors", talvinor::content::MakeCursors},
      {"items", talvinor::content::MakeItems},
      {"book page", talvinor::content::MakeBookPage},
  };
  TempDir a("talvinor-content-a"), b("talvinor-content-b");
  for (const auto& [what, make] : makers) {
    SCOPED_TRACE(what);
    auto first = make(a.Path());
    auto second = make(b.Path());
    ASSERT_TRUE(first.has_value()) << first.error().Message();
    ASSERT_TRUE(second.has_value()) << second.error().Message();
    ASSERT_FALSE(first->empty());
    for (const auto& pic : *first) {
      SCOPED_TRACE(pic.path.string());
      const std::string bytes = readAll(a.Path() / pic.path);
      ASSERT_FALSE(bytes.empty());
      EXPECT_EQ(bytes, readAll(b.Path() / pic.path));
      EXPECT_EQ(bytes, readAll(fs::path(TALVINOR_DATA_DIR) / pic.path))
          << "the data folder is stale";
    }
  }
}

}  // namespace

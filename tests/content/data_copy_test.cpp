// The data folder the game runs in is the player's own: changing a file in it must not change
// the content cache that every checkout on the machine shares, whose entries are read-only.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(DataCopy, IsThePlayersOwnWhileTheCacheEntryIsReadOnly) {
  int links = 0;
  std::string firstLink;
  for (const auto& entry : fs::recursive_directory_iterator(TALVINOR_DATA_DIR)) {
    if (!entry.is_symlink()) continue;
    if (links++ == 0) firstLink = entry.path().string();
  }
  EXPECT_EQ(links, 0) << "links in the data folder, the first " << firstLink;

  // The contact sheet is taken from the cache entry the data folder was copied from.
  const fs::path cached = fs::read_symlink(TALVINOR_CONTACT_SHEET).parent_path() / "data";
  ASSERT_TRUE(fs::is_directory(cached)) << cached;
  constexpr auto kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  int writable = 0;
  std::string firstWritable;
  for (const auto& entry : fs::recursive_directory_iterator(cached)) {
    if ((entry.status().permissions() & kWrite) == fs::perms::none) continue;
    if (writable++ == 0) firstWritable = entry.path().string();
  }
  EXPECT_EQ(writable, 0) << "writable entries in the cache, the first " << firstWritable;
}

}  // namespace

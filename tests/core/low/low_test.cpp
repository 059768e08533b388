/*
 * Exercises the low-level helpers: integer min, max, abs and sign, the yaw-and-pitch blend
 * InterOrient, the seeded picker RandStr, and the file readers ReadStrings, ReadFile, ReadHead and
 * CheckPlainFile. Each file test writes into its own TempDir. A failed read comes back in a Result
 * whose Message joins the step that failed ("open" or "read"), the path and the system's own text.
 */
#include "core/low/low.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "support/temp_dir.hpp"

namespace talvinor::low {
namespace {

TEST(IntegerHelpers, GiveTheWorkedValues) {
  struct Case {
    std::int64_t a, b, min, max;
  };
  // The pair of 64-bit extremes checks that min and max hold across the whole range of
  // std::int64_t.
  for (const Case& c : {Case{3, 3, 3, 3}, Case{-2, 5, -2, 5}, Case{7, -7, -7, 7},
                        Case{INT64_MIN, INT64_MAX, INT64_MIN, INT64_MAX}}) {
    EXPECT_EQ(IMin(c.a, c.b), c.min) << c.a << " " << c.b;
    EXPECT_EQ(IMax(c.a, c.b), c.max) << c.a << " " << c.b;
  }
  struct Signed {
    std::int64_t a, abs, sign;
  };
  // Zero gets sign -1 here, as -5 and -7 do, so a caller cannot read ISign(0) as 0 or 1.
  for (const Signed& c : {Signed{-5, 5, -1}, Signed{0, 0, -1}, Signed{-7, 7, -1}, Signed{2, 2, 1},
                          Signed{INT64_MAX, INT64_MAX, 1}}) {
    EXPECT_EQ(IAbs(c.a), c.abs) << c.a;
    EXPECT_EQ(ISign(c.a), c.sign) << c.a;
  }
}

TEST(InterOrient, TurnsAlongTheShorterArc) {
  struct Case {
    double yaw1, pitch1, yaw2, pitch2, t, yaw, pitch;
  };
  // No case gives +180: a half-turn is written -180. From 170 to -170 the short way is 20 degrees
  // through the back, so halfway is 180, given as -180. Where both ways are a half-turn, the cases
  // fix the direction: 0 to -180 passes 90, and -90 to 90 passes -180. At t 0 and t 1 the
  // endpoints come back as given.
  const Case cases[] = {
      {10, 0, 20, 0, 0.5, 15, 0},
      {170, 0, -170, 0, 0.5, -180, 0},  // through the back, not through 0
      {-170, 0, 170, 0, 0.25, -175, 0},
      {-90, 0, 90, 0, 0.5, -180, 0},  // equal arcs: through +-180
      {90, 0, -90, 0, 0.5, -180, 0},
      {0, 0, -180, 0, 0.5, 90, 0},
      {-180, 0, 0, 0, 0.5, 90, 0},
      {0, -30, 0, 60, 0.5, 0, 15},
      {30, 10, -120, -20, 0, 30, 10},
      {30, 10, -120, -20, 1, -120, -20},
      {0, 0, -180, 0, 1, -180, 0},
      {150, 0, -150, 0, 1, -150, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.yaw1 << "," << c.pitch1 << " -> " << c.yaw2 << ","
                                    << c.pitch2 << " at " << c.t);
    const YawPitch result = InterOrient(c.yaw1, c.pitch1, c.yaw2, c.pitch2, c.t);
    EXPECT_DOUBLE_EQ(result.yaw, c.yaw);
    EXPECT_DOUBLE_EQ(result.pitch, c.pitch);
  }
}

TEST(RandStr, PicksEveryElementAndNothingElse) {
  SeedRand(1);
  const std::vector<std::string> list = {"a", "b", "c"};
  std::map<std::string, int> seen;
  // Seed 1 makes the 3000 draws repeatable. Each of the three texts should come about 1000 times,
  // and the floor of 800 catches a missing or heavily skewed pick.
  for (int i = 0; i < 3000; ++i) ++seen[RandStr(list)];
  ASSERT_EQ(seen.size(), 3u);
  for (const auto& [text, count] : seen) EXPECT_GT(count, 800) << text;
}

// An empty list yields the empty text on every draw instead of failing.
TEST(RandStr, GivesTheEmptyTextForAnEmptyList) {
  SeedRand(7);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(RandStr({}), "");
}

TEST(RandStr, RepeatsItsDrawsForTheSameSeed) {
  const std::vector<std::string> list = {"a", "b", "c", "d", "e", "f", "g", "h"};
  auto draws = [&] {
    std::string picked;
    for (int i = 0; i < 32; ++i) picked += RandStr(list);
    return picked;
  };
  SeedRand(42);
  const std::string first = draws();
  SeedRand(42);
  EXPECT_EQ(draws(), first);
  SeedRand(43);
  EXPECT_NE(draws(), first);
}

TEST(ReadStrings, SplitsLineFiles) {
  struct Case {
    std::string content;
    std::vector<std::string> lines;
  };
  // Only text ended by a newline makes a line: a trailing piece without one is dropped, and a lone
  // "\n" gives one empty line. "\r" stays in the line, and NUL and UTF-8 bytes pass through
  // unchanged.
  const std::vector<Case> cases = {
      {"a\nb\n", {"a", "b"}},
      {"a\nb", {"a"}},  // no final newline: the last piece is dropped
      {"\n", {""}},
      {"", {}},
      {"no newline", {}},
      {"a\r\nb\r\n", {"a\r", "b\r"}},
      {"\n\nx\n", {"", "", "x"}},
      {std::string("z\0ero\n", 6) + "\xc3\xa9\n", {std::string("z\0ero", 5), "\xc3\xa9"}},
  };
  const test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.content));
    const auto lines = ReadStrings(dir.Write("lines.txt", c.content).string());
    ASSERT_TRUE(lines.has_value()) << lines.error().Message();
    EXPECT_EQ(*lines, c.lines);
  }
}

TEST(ReadStrings, ReturnsTheSystemsErrorForAMissingFileOrAFolder) {
  const test::TempDir dir;
  const std::string missing = (dir.Path() / "missing.txt").string();
  auto lines = ReadStrings(missing);
  ASSERT_FALSE(lines.has_value());
  EXPECT_EQ(lines.error().Message(), "open " + missing + ": No such file or directory");

  // A missing file fails at open, while a folder opens but then fails at read with the system's
  // "Is a directory".
  lines = ReadStrings(dir.Path().string());
  ASSERT_FALSE(lines.has_value());
  EXPECT_EQ(lines.error().Message(), "read " + dir.Path().string() + ": Is a directory");
}

TEST(ReadFile, ReadsEveryByteOfALargeFile) {
  const test::TempDir dir;
  std::string content;
  // The bytes follow i * 7 rather than one repeated value, so the comparison checks their order
  // and not only the length.
  for (int i = 0; i < 200000; ++i) content += static_cast<char>(i * 7);  // beyond one read
  const auto read = ReadFile(dir.Write("big.bin", content).string());
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, content);
}

// Each reader against the files a link or a slip may put where the game expects one of its own:
// a file larger than the bound, a pipe that nobody writes, an endless device, a folder. None may
// wait, or read more than its bound; each says what it refused and where.
TEST(BoundedReaders, RefuseWhatTheyMustNotReadWhole) {
  // The file of exactly kBound bytes passes every reader. One byte more makes ReadFile and
  // CheckPlainFile refuse it as too large, while ReadHead returns its first 100 bytes.
  constexpr std::size_t kBound = 100;
  const test::TempDir dir;
  const std::string fits = dir.Write("fits", std::string(kBound, 'x')).string();
  const std::string larger = dir.Write("larger", std::string(kBound + 1, 'x')).string();
  const std::string pipe = (dir.Path() / "pipe").string();
  // Nobody opens the fifo for writing, so a plain open for reading would wait for a writer; the
  // readers must refuse it as not a regular file instead.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string zero = (dir.Path() / "zero").string();
  // The link leads to /dev/zero, which never ends; the readers follow the link and refuse the
  // device it names.
  std::filesystem::create_symlink("/dev/zero", zero);
  const std::string folder = dir.Path().string();
  const std::string missing = (dir.Path() / "missing").string();

  // Folds a success into "N bytes", so one string per reader covers both outcomes.
  const auto outcome = [](const Result<std::string>& r) {
    return r ? std::to_string(r->size()) + " bytes" : r.error().Message();
  };
  struct Case {
    std::string path;
    std::string readFile, readHead, check;  // "" for check: passed on
  };
  // CheckPlainFile passes the missing file with an empty message, while both readers report the
  // failed open.
  const Case cases[] = {
      {fits, "100 bytes", "100 bytes", ""},
      {larger, "read " + larger + ": File too large", "100 bytes",
       "read " + larger + ": File too large"},
      {pipe, "read " + pipe + ": Not a regular file", "read " + pipe + ": Not a regular file",
       "read " + pipe + ": Not a regular file"},
      {zero, "read " + zero + ": Not a regular file", "read " + zero + ": Not a regular file",
       "read " + zero + ": Not a regular file"},
      {folder, "read " + folder + ": Is a directory", "read " + folder + ": Is a directory",
       "read " + folder + ": Is a directory"},
      // The library that opens the file by its path says in its own words that it is missing.
      {missing, "open " + missing + ": No such file or directory",
       "open " + missing + ": No such file or directory", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(outcome(ReadFile(c.path, kBound)), c.readFile);
    EXPECT_EQ(outcome(ReadHead(c.path, kBound)), c.readHead);
    EXPECT_EQ(CheckPlainFile(c.path, kBound).Message(), c.check);
  }
}

}  // namespace
}  // namespace talvinor::low

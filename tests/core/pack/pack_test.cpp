/*
 * Pack turns bytes into one zlib stream whose first two bytes are 0x78 0xDA, the header for the
 * highest compression level, and Unpack restores them. The tests check round trips for inputs from
 * empty to incompressible. They also check that Unpack stops at the stream's end, reports damage
 * with zlib's own message after "zlib: ", and refuses output larger than its limit.
 */
#include "core/pack/pack.hpp"

#include <gtest/gtest.h>

#include <random>

namespace talvinor::pack {
namespace {

std::string randomBytes(std::size_t size) {
  // A fixed seed gives the same bytes on every run, and random bytes leave deflate nothing to
  // shorten.
  std::mt19937 engine(7);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(engine());
  return bytes;
}

// A failed Pack is recorded as a test failure but still returns the empty text, so the caller goes
// on to its own checks.
std::string packed(std::string_view bytes) {
  auto result = Pack(bytes);
  EXPECT_TRUE(result.has_value());
  return result.value_or("");
}

TEST(Pack, RoundTripsAnyBytesThroughOneLevel9Stream) {
  const std::vector<std::string> cases = {
      "",
      "a",
      std::string("\0\x01\xff\0", 4),
      R"({"Begun":true,"PrevLoc":"cave","Loc":"META","NextLoc":"","Items":["globe"]})",
      std::string(1 << 20, 'x'),  // unpacks to more than one output chunk
      randomBytes(300000),        // does not compress
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.size());
    const std::string stream = packed(bytes);
    ASSERT_GE(stream.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(stream[0]), 0x78);
    EXPECT_EQ(static_cast<unsigned char>(stream[1]), 0xDA);
    const auto unpacked = Unpack(stream);
    ASSERT_TRUE(unpacked.has_value()) << unpacked.error().Message();
    EXPECT_EQ(*unpacked, bytes);
  }
}

TEST(Unpack, IgnoresBytesAfterTheStream) {
  // Bytes after the stream's end are left unread and cause no error.
  const auto unpacked = Unpack(packed("hello") + "trailing");
  ASSERT_TRUE(unpacked.has_value());
  EXPECT_EQ(*unpacked, "hello");
}

TEST(Unpack, FailsOnDamagedStreams) {
  const std::string good = packed("the quick brown fox jumps over the lazy dog");
  std::string badChecksum = good;
  // The last four bytes of a zlib stream are its Adler-32 checksum, so flipping a bit there leaves
  // the data decodable but fails the check.
  badChecksum.back() ^= 0x01;
  std::string badData = good;
  badData[2] = '\xff';  // a reserved deflate block type
  struct Case {
    const char* name;
    std::string stream;
    const char* error;
  };
  const Case cases[] = {
      {"not zlib", "plain text, not packed", "zlib: incorrect header check"},
      {"checksum", badChecksum, "zlib: incorrect data check"},
      {"data", badData, "zlib: invalid block type"},
      {"truncated", good.substr(0, good.size() - 5), "zlib: unexpected end of stream"},
      {"empty", "", "zlib: unexpected end of stream"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto unpacked = Unpack(c.stream);
    ASSERT_FALSE(unpacked.has_value());
    EXPECT_EQ(unpacked.error().Message(), c.error);
  }
}

TEST(Unpack, RefusesToHoldMoreThanItsLimit) {
  const std::string blanks(3 << 20, ' ');  // 3 MB packs into a few kilobytes
  const std::string stream = packed(blanks);
  struct Case {
    std::size_t limit;
    bool fits;
  };
  // The limit is inclusive: exactly the unpacked size fits, one byte less fails, and 0 refuses any
  // non-empty output.
  for (const Case c : {Case{blanks.size(), true}, Case{blanks.size() - 1, false}, Case{1000, false},
                       Case{0, false}}) {
    SCOPED_TRACE(c.limit);
    const auto unpacked = Unpack(stream, c.limit);
    if (c.fits) {
      ASSERT_TRUE(unpacked.has_value());
      EXPECT_EQ(unpacked->size(), blanks.size());
    } else {
      ASSERT_FALSE(unpacked.has_value());
      EXPECT_EQ(unpacked.error().Message(),
                "zlib: more than " + std::to_string(c.limit) + " unpacked bytes");
    }
  }
  EXPECT_TRUE(Unpack(packed(""), 0).has_value()) << "an empty block fits any limit";
}

}  // namespace
}  // namespace talvinor::pack

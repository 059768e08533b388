/*
 * Checks ParseWav against WAVE files that WavBuilder assembles byte by byte: a RIFF header, a
 * format chunk computed from format code, channels, rate and bit depth, then further chunks and a
 * data chunk in whatever order the case calls them. Accepted files must yield the expected rate
 * and float samples, each 16-bit value divided by 32768, with stereo frames averaged. Refused
 * files only need ParseWav to return no value.
 */
#include "content/voice/wav.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using talvinor::content::voice::ParseWav;

// Builds a WAVE file from chunks, the RIFF size filled in.
struct WavBuilder {
  std::vector<std::uint8_t> bytes;
  // Little-endian, low byte first: 0x1234 is written as 0x34, 0x12.
  void u16(unsigned v) {
    bytes.push_back(v & 0xff);
    bytes.push_back((v >> 8) & 0xff);
  }
  void u32(std::uint32_t v) {
    u16(v & 0xffff);
    u16(v >> 16);
  }
  void tag(const char* t) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(t[i]));
  }
  WavBuilder() {
    tag("RIFF");
    u32(0);
    tag("WAVE");
  }
  WavBuilder& fmt(unsigned format, unsigned channels, unsigned rate, unsigned bits) {
    tag("fmt ");
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    // Byte rate and block align follow from the other fields: mono 16-bit at 22050 gives 44100
    // bytes a second and 2-byte blocks.
    u32(rate * channels * bits / 8);
    u16(channels * bits / 8);
    u16(bits);
    return *this;
  }
  // The size is written as given rather than taken from the body, so a case can declare a length
  // the body lacks. An odd-length body gets one zero pad byte that the size does not count.
  WavBuilder& chunk(const char* t, const std::vector<std::uint8_t>& body, std::uint32_t size) {
    tag(t);
    u32(size);
    bytes.insert(bytes.end(), body.begin(), body.end());
    if (body.size() & 1) bytes.push_back(0);
    return *this;
  }
  // A size of zero means the body's own length. Each sample is stored as two's complement, low
  // byte first, so -32768 becomes 0x00, 0x80.
  WavBuilder& data(const std::vector<std::int16_t>& samples, std::uint32_t size = 0) {
    std::vector<std::uint8_t> body;
    for (std::int16_t s : samples) {
      body.push_back(static_cast<std::uint16_t>(s) & 0xff);
      body.push_back(static_cast<std::uint16_t>(s) >> 8);
    }
    return chunk("data", body, size ? size : static_cast<std::uint32_t>(body.size()));
  }
};

TEST(ParseWav, ReadsSixteenBitPcm) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    int rate;
    std::vector<float> samples;
  };
  // Expected values are the stored ones over 32768: 16384 gives 0.5 and 32767 just under 1. Stereo
  // frames (16384, 0) and (-16384, -16384) average to 0.25 and -0.5.
  const Case cases[] = {
      {"mono",
       WavBuilder().fmt(1, 1, 22050, 16).data({0, 16384, -32768, 32767}).bytes,
       22050,
       {0.0f, 0.5f, -1.0f, 32767.0f / 32768}},
      {"stereo is averaged",
       WavBuilder().fmt(1, 2, 44100, 16).data({16384, 0, -16384, -16384}).bytes,
       44100,
       {0.25f, -0.5f}},
      {"odd chunk before the data is skipped with its pad byte",
       WavBuilder().fmt(1, 1, 8000, 16).chunk("LIST", {1, 2, 3}, 3).data({8192}).bytes,
       8000,
       {0.25f}},
      {"streamed data of unknown size runs to the end",
       WavBuilder().fmt(1, 1, 22050, 16).data({-8192, 8192}, 0x7fffffff).bytes,
       22050,
       {-0.25f, 0.25f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto wave = ParseWav(c.file);
    ASSERT_TRUE(wave.has_value()) << wave.error().Message();
    EXPECT_EQ(wave->rate, c.rate);
    ASSERT_EQ(wave->samples.size(), c.samples.size());
    for (std::size_t i = 0; i < c.samples.size(); ++i)
      EXPECT_FLOAT_EQ(wave->samples[i], c.samples[i]);
  }
}

TEST(ParseWav, RefusesWhatItCannotRead) {
  // The 8-bit and float files differ from an accepted mono file only in their format fields, so
  // those fields alone cause the refusal.
  const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
      {"empty", {}},
      {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
      {"8-bit", WavBuilder().fmt(1, 1, 8000, 8).data({1}).bytes},
      {"float", WavBuilder().fmt(3, 1, 8000, 16).data({1}).bytes},
      {"data before format", WavBuilder().data({1}).fmt(1, 1, 8000, 16).bytes},
      {"no data", WavBuilder().fmt(1, 1, 8000, 16).bytes},
      {"no channels", WavBuilder().fmt(1, 0, 8000, 16).data({1}).bytes},
  };
  for (const auto& [name, file] : cases) {
    EXPECT_FALSE(ParseWav(file).has_value()) << name;
  }
}

}  // namespace

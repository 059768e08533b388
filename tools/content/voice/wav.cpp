/*
 * Reads 16-bit PCM RIFF WAVE bytes into a mono Wave. It checks the 12-byte header, then walks the
 * chunks in order: the format chunk sets the channel count and rate, and the first data chunk is
 * decoded right away, with its channels averaged. A data chunk before any format chunk, or no data
 * chunk at all, is an error.
 */
#include "content/voice/wav.hpp"

#include <cstring>
#include <string>

namespace talvinor::content::voice {

namespace {

// Little-endian 32-bit read. The caller keeps at+3 within the bytes.
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t le16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Compares exactly four bytes, so at+4 must lie within the bytes.
bool tagAt(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

}  // namespace

Result<Wave> ParseWav(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || !tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVE")) {
    return Fail("Not a WAVE file");
  }
  int channels = 0;
  Wave wave;
  // Chunks follow the 12-byte header, each an 8-byte head and a body padded to even length.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::size_t size = le32(bytes, at + 4);
    const std::size_t body = at + 8;
    // A streamed file may leave the data size unset; its data then runs to the end.
    const std::size_t end = size > bytes.size() - body ? bytes.size() : body + size;
    if (tagAt(bytes, at, "fmt ")) {
      if (end - body < 16) return Fail("WAVE format chunk too short");
      // Format code 1 means integer PCM, and bits per sample sit at offset 14 of the format body.
      if (le16(bytes, body) != 1 || le16(bytes, body + 14) != 16) {
        return Fail("WAVE file is not 16-bit PCM");
      }
      channels = le16(bytes, body + 2);
      wave.rate = static_cast<int>(le32(bytes, body + 4));
      if (channels < 1 || wave.rate < 1) return Fail("WAVE file has no channels or no rate");
    } else if (tagAt(bytes, at, "data")) {
      if (channels == 0) return Fail("WAVE data before its format");
      // Only whole frames are decoded: 10 bytes of stereo data give 2 frames, and the trailing 2
      // bytes are dropped.
      const std::size_t frames = (end - body) / (2 * static_cast<std::size_t>(channels));
      wave.samples.resize(frames);
      for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) {
          const auto raw = static_cast<std::int16_t>(le16(bytes, body + 2 * (f * channels + c)));
          // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
          sum += static_cast<float>(raw) / 32768.0f;
        }
        wave.samples[f] = sum / static_cast<float>(channels);
      }
      // Any chunks after the first data chunk are never read.
      return wave;
    }
    // An odd-sized chunk is followed by one pad byte, which is skipped.
    at = end + (size & 1);
  }
  return Fail("WAVE file has no data");
}

}  // namespace talvinor::content::voice

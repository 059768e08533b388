/*
 * Compresses strings with zlib and decompresses them with a size bound. Pack compresses in one
 * call into a buffer of compressBound size, then trims it to the length written. Unpack inflates
 * into a 64 KiB chunk at a time, feeding input in parts that zlib's 32-bit counters can hold. It
 * fails once the output would pass limit, and succeeds only when the stream reaches its end.
 */
#include "core/pack/pack.hpp"

#define ZLIB_CONST  // input is read through const pointers
#include <zlib.h>

#include <algorithm>
#include <limits>

namespace talvinor::pack {

namespace {
constexpr int kLevel = 9;

std::unexpected<Error> zlibError(int status, const z_stream& stream) {
  std::string reason;
  if (status == Z_BUF_ERROR) {
    reason = "unexpected end of stream";  // all input used before the stream's end
  } else if (status == Z_NEED_DICT) {
    reason = "stream needs a preset dictionary";
  } else {
    reason = stream.msg ? stream.msg : zError(status);
  }
  return Fail("zlib: " + reason);
}
}  // namespace

Result<std::string> Pack(std::string_view bytes) {
  // compressBound is the worst-case output for this input size; compress2 then lowers size to the
  // bytes it actually wrote.
  uLongf size = compressBound(bytes.size());
  std::string packed(size, '\0');
  const int status = compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                               reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(), kLevel);
  if (status != Z_OK) return Fail(std::string("zlib: ") + zError(status));
  packed.resize(size);
  return packed;
}

Result<std::string> Unpack(std::string_view packed, std::size_t limit) {
  z_stream stream{};
  if (const int status = inflateInit(&stream); status != Z_OK) return zlibError(status, stream);
  std::string bytes;
  char chunk[65536];
  std::size_t fed = 0;
  int status = Z_OK;
  while (status == Z_OK) {
    // New input goes in only after zlib has used the previous part. With empty input nothing is
    // fed, and inflate reports Z_BUF_ERROR.
    if (stream.avail_in == 0 && fed < packed.size()) {
      // zlib counts input in 32 bits: a very large block goes in parts.
      const std::size_t part =
          std::min<std::size_t>(packed.size() - fed, std::numeric_limits<uInt>::max());
      stream.next_in = reinterpret_cast<const Bytef*>(packed.data() + fed);
      stream.avail_in = static_cast<uInt>(part);
      fed += part;
    }
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    status = inflate(&stream, Z_NO_FLUSH);
    const std::size_t produced = sizeof chunk - stream.avail_out;
    // The output is checked against the room left rather than as bytes.size() plus produced, so
    // the sum cannot wrap when limit is near SIZE_MAX.
    if (produced > limit - bytes.size()) {
      inflateEnd(&stream);
      return Fail("zlib: more than " + std::to_string(limit) + " unpacked bytes");
    }
    bytes.append(chunk, produced);
  }
  // Any status but Z_OK ends the loop: Z_STREAM_END means success, and any other status becomes
  // the error built here.
  auto failure = zlibError(status, stream);
  inflateEnd(&stream);
  if (status != Z_STREAM_END) return failure;
  return bytes;
}

}  // namespace talvinor::pack

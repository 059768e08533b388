#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "core/error.hpp"

// Byte blocks travel as std::string: any bytes, zeros included.
namespace talvinor::pack {

// The bytes as one zlib stream at compression level 9 (it starts with 0x78 0xDA).
[[nodiscard]] Result<std::string> Pack(std::string_view bytes);

// The bytes that one zlib stream holds; header, data, checksum and premature-end errors of
// the decompressor fail it, and so does a stream that holds more than `limit` bytes (a few
// bytes of stream can hold gigabytes). Bytes after the end of the stream are not read.
[[nodiscard]] Result<std::string> Unpack(
    std::string_view packed, std::size_t limit = std::numeric_limits<std::size_t>::max());

}  // namespace talvinor::pack

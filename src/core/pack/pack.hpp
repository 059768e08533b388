#pragma once

#include <string>
#include <string_view>

#include "core/error.hpp"

// Byte blocks travel as std::string: any bytes, zeros included.
namespace talvinor::pack {

// The bytes as one zlib stream at compression level 9 (it starts with 0x78 0xDA).
[[nodiscard]] Result<std::string> Pack(std::string_view bytes);

// The bytes that one zlib stream holds; header, data, checksum and premature-end errors of
// the decompressor fail it. Bytes after the end of the stream are not read.
[[nodiscard]] Result<std::string> Unpack(std::string_view packed);

}  // namespace talvinor::pack

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What the fuzz targets share: every reader takes its file from the working folder, so each
// target works in a scratch folder of its own and writes the input there before reading it.
namespace talvinor::fuzz {

// Makes a scratch folder under the system's temporary folder the working folder, once per run.
void EnterScratchFolder();

// Writes the bytes to the file (relative to the working folder), making its folders.
void WriteFile(const std::string& path, std::string_view bytes);

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace talvinor::fuzz

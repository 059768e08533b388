// The settings file "config.json", read as the game reads it at start.
#include "core/config/config.hpp"
#include "folder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  talvinor::fuzz::EnterScratchFolder();
  talvinor::fuzz::WriteFile("config.json", talvinor::fuzz::Bytes(data, size));
  (void)talvinor::config::Load();
  return 0;
}

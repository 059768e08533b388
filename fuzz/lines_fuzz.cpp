// A line file such as "help.txt" or "credits.txt".
#include "core/low/low.hpp"
#include "folder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  talvinor::fuzz::EnterScratchFolder();
  talvinor::fuzz::WriteFile("help.txt", talvinor::fuzz::Bytes(data, size));
  (void)talvinor::low::ReadStrings("help.txt");
  return 0;
}

// The unpacking of a packed block, as a saved game's state is stored.
#include "core/pack/pack.hpp"
#include "folder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)talvinor::pack::Unpack(talvinor::fuzz::Bytes(data, size));
  return 0;
}

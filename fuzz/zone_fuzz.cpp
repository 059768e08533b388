// A zone file, loaded and tested at points across the panorama and the screen.
#include "core/world/world.hpp"
#include "folder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  talvinor::fuzz::EnterScratchFolder();
  talvinor::fuzz::WriteFile("zones/fuzzed", talvinor::fuzz::Bytes(data, size));
  talvinor::world::Context world = talvinor::world::Init();
  const auto zone = world.LoadZone("fuzzed");
  if (!zone) return 0;
  for (const std::int64_t x : {-640, 0, 2047, 4095}) {
    for (const std::int64_t y : {-360, 0, 1023, 2047}) (void)(*zone)->Has(x, y);
  }
  world.Clean();
  return 0;
}

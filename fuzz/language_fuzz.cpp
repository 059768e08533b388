// A language table file added to a table that already holds a text, then looked up.
#include "core/lang/lang.hpp"
#include "folder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  talvinor::fuzz::EnterScratchFolder();
  talvinor::fuzz::WriteFile("langs/en/base.json", R"([["visit_dscr1", "A cave."]])");
  talvinor::fuzz::WriteFile("langs/en/fuzzed.json", talvinor::fuzz::Bytes(data, size));
  talvinor::lang::Context table = talvinor::lang::Init("en");
  (void)table.Add("base.json");
  (void)table.Add("fuzzed.json");
  (void)table.Get("visit_dscr1");
  return 0;
}

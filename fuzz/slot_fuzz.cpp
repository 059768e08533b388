// A saved slot's three files, read as a load reads them into the game state: the input holds
// the "name" file, the "orient" file and the packed "playstate.jzn", the first two each ended
// by a backslash and one more byte (a doubled backslash stands for one).
#include <fuzzer/FuzzedDataProvider.h>

#include "folder.hpp"
#include "play/meta/saves.hpp"
#include "play/state/playstate.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  talvinor::fuzz::EnterScratchFolder();
  FuzzedDataProvider input(data, size);
  talvinor::fuzz::WriteFile("saves/1/name", input.ConsumeRandomLengthString());
  talvinor::fuzz::WriteFile("saves/1/orient", input.ConsumeRandomLengthString());
  talvinor::fuzz::WriteFile("saves/1/playstate.jzn", input.ConsumeRemainingBytesAsString());
  if (!talvinor::meta::readSaveNames()) return 0;
  if (!talvinor::meta::readOrient(1)) return 0;
  talvinor::state::Playstate ps;
  ps.Begin();
  (void)talvinor::meta::readPlaystate(1, ps);
  return 0;
}

#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <new>
#include <string_view>

#include "core/config/config.hpp"
#include "core/core.hpp"
#include "play/play.hpp"

namespace {

constexpr std::string_view kNoMemory = "Not enough memory!";

// The program's one line of output. Written straight to the descriptor, so that it needs no
// memory: it may be the report that there is none left.
void printErrorLine(std::string_view message) {
  for (const std::string_view part : {std::string_view("Error: "), message, std::string_view("\n")})
    (void)!::write(STDOUT_FILENO, part.data(), part.size());
}

// The error of the location loop, or its failed allocation as an error: the one failure that
// still comes as an exception, thrown by the standard library's containers when the system has no
// memory left.
talvinor::Error playOrOutOfMemory(talvinor::core::Context& engine) {
  try {
    return talvinor::play::Play(engine);
  } catch (const std::bad_alloc&) {
    return talvinor::Error(std::string(kNoMemory));
  }
}

std::terminate_handler defaultTerminate = nullptr;

// A failed allocation that does not come back as a value ends the program here, with the same
// line and status but without releasing the engine: one before the engine exists, or one thrown
// where nothing may throw, as while the JSON library takes apart a document it could not finish
// (which needs memory of its own).
[[noreturn]] void onTerminate() {
  try {
    if (const std::exception_ptr thrown = std::current_exception()) std::rethrow_exception(thrown);
  } catch (const std::bad_alloc&) {
    printErrorLine(kNoMemory);
    std::_Exit(EXIT_FAILURE);
  } catch (...) {
  }
  defaultTerminate();
  std::abort();
}

// Everything the program does; every failure comes back here as a value.
talvinor::Error run() {
  auto config = talvinor::config::Load();
  if (!config) return config.error();
  // A failed engine start has already released what it made.
  auto engine = talvinor::core::Init(*config);
  if (!engine) return engine.error();
  const talvinor::Error err = playOrOutOfMemory(*engine);
  engine->Drop();
  return err;
}

}  // namespace

// Prints the error that ended the program, if any, as its one line of output; the exit status
// tells the same to whoever started it.
int main() {
  defaultTerminate = std::set_terminate(onTerminate);
  if (const talvinor::Error err = run()) {
    printErrorLine(err.Message());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}

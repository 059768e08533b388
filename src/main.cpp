#include <cstdlib>
#include <iostream>

#include "core/config/config.hpp"
#include "core/core.hpp"
#include "play/play.hpp"

namespace {

// Everything the program does; every failure comes back here as a value.
talvinor::Error run() {
  auto config = talvinor::config::Load();
  if (!config) return config.error();
  // A failed engine start has already released what it made.
  auto engine = talvinor::core::Init(*config);
  if (!engine) return engine.error();
  const talvinor::Error err = talvinor::play::Play(*engine);
  engine->Drop();
  return err;
}

}  // namespace

// Prints the error that ended the program, if any, as its one line of output; the exit status
// tells the same to whoever started it.
int main() {
  if (const talvinor::Error err = run()) {
    std::cout << "Error: " << err.Message() << '\n';
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}

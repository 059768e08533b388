#include <cstdlib>
#include <iostream>

#include "core/config/config.hpp"
#include "core/core.hpp"

namespace {

// Everything the program does; every failure comes back here as a value.
talvinor::Error run() {
  auto config = talvinor::config::Load();
  if (!config) return config.error();
  auto engine = talvinor::core::Init(*config);
  if (!engine) return engine.error();
  engine->Drop();
  return {};
}

}  // namespace

int main() {
  if (const talvinor::Error err = run()) {
    std::cout << "Error: " << err.Message() << '\n';
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}

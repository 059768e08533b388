#include <cstdlib>
#include <iostream>

#include "core/config/config.hpp"

namespace {

// Everything the program does; every failure comes back here as a value.
talvinor::Error run() {
  auto config = talvinor::config::Load();
  if (!config) return config.error();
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

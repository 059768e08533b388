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
  auto ctx = talvinor::core::Init(*config);
  if (!ctx) return ctx.error();
  talvinor::Error err = talvinor::play::Play(*ctx);
  ctx->Drop();
  return err;
}

}  // namespace

int main() {
  if (const talvinor::Error err = run()) {
    std::cout << "Error: " << err.Message() << '\n';
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}

#pragma once

#include <cstdint>

namespace talvinor::bench {

// How many times operator new has run in this process so far; lets a benchmark show that the
// code it times allocates nothing.
[[nodiscard]] std::uint64_t allocationCount();

}  // namespace talvinor::bench

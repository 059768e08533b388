#pragma once

#include <functional>

#include "core/error.hpp"

// The one rule for how the content tool spreads work over threads.
namespace talvinor::content {

// The processors this process may run on: its CPU affinity mask (a build confined to some cores
// keeps to them), else the machine's count; at least one.
[[nodiscard]] int WorkerCount();

// Runs task(i) for every i in [0, n) on WorkerCount() threads, the calling one among them, but
// never on more threads than there are tasks.
void ParallelFor(int n, const std::function<void(int)>& task);

// The same for tasks that can fail: every task runs, and the first error met is returned.
[[nodiscard]] Error ParallelTry(int n, const std::function<Error(int)>& task);

}  // namespace talvinor::content

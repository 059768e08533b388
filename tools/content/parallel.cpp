/*
 * Splits indexed tasks over threads sized by the CPU affinity, with the caller working too;
 * ParallelTry keeps only the first error.
 */
#include "content/parallel.hpp"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace talvinor::content {

int WorkerCount() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void ParallelFor(int n, const std::function<void(int)>& task) {
  std::atomic<int> next{0};
  auto worker = [&] {
    for (int i = next++; i < n; i = next++) task(i);
  };
  const int workers = std::min(WorkerCount(), n);
  // Declared last, threads is destroyed first: each jthread joins before the counter and worker it
  // uses go away, so ParallelFor returns only once every task is done.
  std::vector<std::jthread> threads;
  for (int t = 1; t < workers; ++t) threads.emplace_back(worker);
  worker();
}

Error ParallelTry(int n, const std::function<Error(int)>& task) {
  std::mutex failure;
  Error first;
  ParallelFor(n, [&](int i) {
    Error err = task(i);
    if (!err) return;
    const std::lock_guard lock(failure);
    // First means first to take the lock, not the lowest index.
    if (!first) first = std::move(err);
  });
  return first;
}

}  // namespace talvinor::content

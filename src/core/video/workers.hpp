#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

namespace talvinor::video {

// Starts up to count threads, thread k running body(k), and keeps them in threads: as many as the
// system lets the process start. Once it refuses one (a limit on the processes or the address
// space of the user), no more are tried, and the caller does its work with those it has.
template <class Body>
void StartThreads(std::vector<std::thread>& threads, std::int64_t count, Body body) {
  threads.reserve(threads.size() + static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
  for (std::int64_t k = 0; k < count; ++k) {
    try {
      threads.emplace_back(body, k);
    } catch (const std::system_error&) {
      return;
    }
  }
}

// A fixed set of render workers. Run hands every worker index to a job and returns only when each
// has finished, so callers share read-only data and write disjoint parts without locks. The
// calling thread does index 0 itself; indices 1 and up run on threads kept for the pool's life.
// Count is less than asked for when the system refused some of the threads.
class RenderWorkers {
 public:
  explicit RenderWorkers(std::int64_t count);
  ~RenderWorkers();
  RenderWorkers(const RenderWorkers&) = delete;
  RenderWorkers& operator=(const RenderWorkers&) = delete;

  [[nodiscard]] std::int64_t Count() const {
    return static_cast<std::int64_t>(threads_.size()) + 1;
  }

  // Calls job(i) once for each worker index i; allocates nothing.
  template <class Job>
  void Run(Job& job) {
    run([](void* j, std::int64_t i) { (*static_cast<Job*>(j))(i); }, &job);
  }

 private:
  void run(void (*fn)(void*, std::int64_t), void* ctx);
  void loop(std::int64_t index);

  std::vector<std::thread> threads_;
  // A job is published by storing fn_ and ctx_ and then bumping generation_.
  void (*fn_)(void*, std::int64_t) = nullptr;
  void* ctx_ = nullptr;
  std::atomic<std::uint64_t> generation_{0};
  std::atomic<std::int64_t> pending_{0};
  std::atomic<bool> stopping_{false};
};

}  // namespace talvinor::video

#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace talvinor::video {

// A fixed set of render threads. Run hands every worker its index and returns only when each
// has finished, so callers share read-only data and write disjoint parts without locks.
class RenderWorkers {
 public:
  explicit RenderWorkers(std::int64_t count);
  ~RenderWorkers();
  RenderWorkers(const RenderWorkers&) = delete;
  RenderWorkers& operator=(const RenderWorkers&) = delete;

  [[nodiscard]] std::int64_t Count() const { return static_cast<std::int64_t>(threads_.size()); }

  // Calls job(i) once for each worker index i; allocates nothing.
  template <class Job>
  void Run(Job& job) {
    run([](void* j, std::int64_t i) { (*static_cast<Job*>(j))(i); }, &job);
  }

 private:
  void run(void (*fn)(void*, std::int64_t), void* ctx);
  void loop(std::int64_t index);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  void (*fn_)(void*, std::int64_t) = nullptr;
  void* ctx_ = nullptr;
  std::uint64_t generation_ = 0;
  std::int64_t pending_ = 0;
  bool stopping_ = false;
};

}  // namespace talvinor::video

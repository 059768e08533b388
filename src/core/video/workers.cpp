/*
 * Runs one job on every worker index at once. run stores the job, bumps generation_ to wake the
 * threads, does index 0 itself, then sleeps until pending_ reaches zero. Each thread in loop waits
 * for a new generation, runs its own index, and the last one to finish wakes the caller. The
 * destructor sets stopping_ before its final bump so that waiting threads return instead of
 * running a job.
 */
#include "core/video/workers.hpp"

namespace talvinor::video {

namespace {

// Blocks until done(value) holds; value changes are announced with notify.
template <class T, class Pred>
void waitFor(const std::atomic<T>& value, Pred done) {
  for (T seen = value.load(std::memory_order_acquire); !done(seen);
       seen = value.load(std::memory_order_acquire))
    value.wait(seen, std::memory_order_acquire);
}

}  // namespace

RenderWorkers::RenderWorkers(std::int64_t count) {
  StartThreads(threads_, count - 1, [this](std::int64_t k) { loop(k + 1); });
}

RenderWorkers::~RenderWorkers() {
  stopping_.store(true, std::memory_order_release);
  generation_.fetch_add(1, std::memory_order_release);
  generation_.notify_all();
  for (auto& t : threads_) t.join();
}

void RenderWorkers::run(void (*fn)(void*, std::int64_t), void* ctx) {
  fn_ = fn;
  ctx_ = ctx;
  // Stored before the bump, so that no worker can count down before pending_ holds the full number
  // of threads.
  pending_.store(static_cast<std::int64_t>(threads_.size()), std::memory_order_relaxed);
  generation_.fetch_add(1, std::memory_order_release);
  if (!threads_.empty()) generation_.notify_all();
  fn(ctx, 0);
  waitFor(pending_, [](std::int64_t left) { return left == 0; });
}

void RenderWorkers::loop(std::int64_t index) {
  std::uint64_t seen = 0;
  for (;;) {
    waitFor(generation_, [&](std::uint64_t g) { return g != seen; });
    seen = generation_.load(std::memory_order_acquire);
    if (stopping_.load(std::memory_order_acquire)) return;
    fn_(ctx_, index);
    if (pending_.fetch_sub(1, std::memory_order_acq_rel) == 1) pending_.notify_one();
  }
}

}  // namespace talvinor::video

#include "core/video/workers.hpp"

#include <algorithm>

namespace talvinor::video {

RenderWorkers::RenderWorkers(std::int64_t count) {
  const std::int64_t n = std::max<std::int64_t>(count, 1);
  threads_.reserve(static_cast<size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) threads_.emplace_back([this, i] { loop(i); });
}

RenderWorkers::~RenderWorkers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void RenderWorkers::run(void (*fn)(void*, std::int64_t), void* ctx) {
  std::unique_lock lock(mutex_);
  fn_ = fn;
  ctx_ = ctx;
  pending_ = Count();
  ++generation_;
  wake_.notify_all();
  done_.wait(lock, [this] { return pending_ == 0; });
}

void RenderWorkers::loop(std::int64_t index) {
  std::uint64_t seen = 0;
  for (;;) {
    void (*fn)(void*, std::int64_t);
    void* ctx;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
      fn = fn_;
      ctx = ctx_;
    }
    fn(ctx, index);
    std::lock_guard lock(mutex_);
    if (--pending_ == 0) done_.notify_one();
  }
}

}  // namespace talvinor::video

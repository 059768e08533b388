#include "core/video/workers.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace talvinor::video {
namespace {

// Every run must call each index exactly once and finish all of them before it returns: the
// plain (unsynchronised) counters are read right after Run, as the renderer reads its pixels.
TEST(RenderWorkers, EachIndexRunsOncePerRunAndIsDoneOnReturn) {
  struct Case {
    std::int64_t requested, count;
  };
  for (const Case& c : std::vector<Case>{{1, 1}, {3, 3}, {8, 8}, {0, 1}, {-2, 1}}) {
    RenderWorkers workers(c.requested);
    ASSERT_EQ(workers.Count(), c.count) << c.requested << " requested";
    std::vector<std::int64_t> calls(static_cast<size_t>(c.count), 0);
    for (int run = 1; run <= 200; ++run) {
      auto job = [&](std::int64_t i) { ++calls[static_cast<size_t>(i)]; };
      workers.Run(job);
      for (std::int64_t i = 0; i < c.count; ++i)
        ASSERT_EQ(calls[static_cast<size_t>(i)], run) << "index " << i << " of " << c.count;
    }
  }
}

}  // namespace
}  // namespace talvinor::video

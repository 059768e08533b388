#include "content/parallel.hpp"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace talvinor::content {
namespace {

// Confines the calling thread (and the threads it starts) to the first `count` of the processors
// it may run on, and gives back the old mask when it goes.
class Confined {
 public:
  explicit Confined(int count) {
    sched_getaffinity(0, sizeof(old_), &old_);
    cpu_set_t narrow;
    CPU_ZERO(&narrow);
    for (int cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < count; ++cpu) {
      if (!CPU_ISSET(cpu, &old_)) continue;
      CPU_SET(cpu, &narrow);
      ++kept;
    }
    ok_ = CPU_COUNT(&narrow) == count && sched_setaffinity(0, sizeof(narrow), &narrow) == 0;
  }
  ~Confined() { sched_setaffinity(0, sizeof(old_), &old_); }
  bool ok() const { return ok_; }

 private:
  cpu_set_t old_;
  bool ok_ = false;
};

TEST(Workers, CountFollowsTheProcessorsTheToolMayRunOn) {
  for (int count : {1, 2}) {
    Confined confined(count);
    if (!confined.ok()) GTEST_SKIP() << "fewer than " << count << " processors to confine to";
    EXPECT_EQ(WorkerCount(), count);
  }
}

// Which threads ran the tasks; each task yields, so a started worker gets its turn.
std::set<std::thread::id> threadsOf(int n) {
  std::mutex m;
  std::set<std::thread::id> ids;
  ParallelFor(n, [&](int) {
    std::this_thread::yield();
    const std::lock_guard lock(m);
    ids.insert(std::this_thread::get_id());
  });
  return ids;
}

TEST(Workers, ALoopConfinedToOneProcessorRunsOnTheCallingThreadOnly) {
  Confined confined(1);
  if (!confined.ok()) GTEST_SKIP() << "cannot confine the test";
  EXPECT_EQ(threadsOf(256), std::set{std::this_thread::get_id()});
}

TEST(Workers, EveryTaskRunsOnceWhateverTheirNumber) {
  for (int n : {0, 1, 3, 1000}) {
    std::vector<std::atomic<int>> runs(static_cast<std::size_t>(n));
    ParallelFor(n, [&](int i) { ++runs[static_cast<std::size_t>(i)]; });
    for (int i = 0; i < n; ++i) EXPECT_EQ(runs[static_cast<std::size_t>(i)], 1) << n << ": " << i;
  }
}

TEST(Workers, AFailedTaskIsReportedAfterAllHaveRun) {
  std::atomic<int> ran = 0;
  const Error err = ParallelTry(50, [&](int i) {
    ++ran;
    return i == 17 ? Error("task 17 failed") : Error();
  });
  ASSERT_TRUE(err);
  EXPECT_EQ(err.Message(), "task 17 failed");
  EXPECT_EQ(ran, 50);
  EXPECT_FALSE(ParallelTry(5, [](int) { return Error(); }));
}

}  // namespace
}  // namespace talvinor::content

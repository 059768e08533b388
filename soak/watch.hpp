#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace talvinor::state {
class States;
}

namespace talvinor::soak {

// What the soak checks after every pass: that the game is not in a state only F10 could leave,
// which locations it has reached, and the memory it holds when each location starts.
class Watch {
 public:
  // Looks at the state a pass left; returns a description of the fault, or "" when all is well.
  std::string AfterPass(const state::States& st, std::int64_t now);

  // Visits per name of Reachable(), in its order.
  const std::vector<int>& Visits() const { return visits_; }
  // The names of Reachable() not visited yet.
  std::vector<std::string> Unreached() const;

  // The resident memory is sampled whenever a location starts. The growth is how far the
  // highest sample after the warm-up lies above the highest one during it, in bytes.
  void EndWarmUp() { warm_ = true; }
  std::int64_t MemoryGrowth() const;
  static std::int64_t ResidentBytes();
  static std::int64_t PeakBytes();

 private:
  std::vector<int> visits_ = std::vector<int>(8, 0);
  std::string location_;
  int describeEmpty_ = 0;
  int passiveIdle_ = 0;
  std::int64_t passiveIdleSince_ = 0;
  bool warm_ = false;
  std::int64_t warmPeak_ = 0;
  std::int64_t laterPeak_ = 0;
};

}  // namespace talvinor::soak

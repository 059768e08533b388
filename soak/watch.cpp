/*
 * Counts visits to each reachable location and samples resident memory whenever the location
 * changes, keeping one peak for the warm-up and one for after it. After every pass it also reports
 * two stuck states: a description mode with nothing to describe, and a passive mode with neither
 * rotation nor fade running, which counts once both limits are passed.
 */
#include "soak/watch.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "play/state/state.hpp"
#include "soak/player.hpp"

namespace talvinor::soak {

namespace {
// A scripted step may wait on a timer of its own (the door opens for a second) with no
// rotation or fade running; one that idles longer than this is stuck.
constexpr int kStuckPasses = 5;
constexpr std::int64_t kPassiveIdleMs = 3000;
}  // namespace

std::string Watch::AfterPass(const state::States& st, std::int64_t now) {
  const state::Control& c = st.Control;
  if (st.Playstate.Loc != location_) {
    location_ = st.Playstate.Loc;
    const auto at = std::ranges::find(Reachable(), location_) - Reachable().begin();
    // A location missing from Reachable gives the end index and is counted nowhere.
    if (at < static_cast<std::ptrdiff_t>(visits_.size())) ++visits_[static_cast<std::size_t>(at)];
    const std::int64_t resident = ResidentBytes();
    // Samples taken before EndWarmUp raise warmPeak_; later ones raise laterPeak_.
    std::int64_t& peak = warm_ ? laterPeak_ : warmPeak_;
    peak = std::max(peak, resident);
  }

  // Any other pass resets the count, so the fault comes on the sixth passes in a row.
  describeEmpty_ = c.Mode == state::ModeDescribe && c.Descripts.empty() ? describeEmpty_ + 1 : 0;
  if (describeEmpty_ > kStuckPasses) return "a description mode with nothing to describe";

  const bool idle = c.Mode == state::ModePassive && !c.Rotating && !c.Fading;
  if (!idle) {
    passiveIdle_ = 0;
  } else if (passiveIdle_++ == 0) {
    passiveIdleSince_ = now;
  }
  if (passiveIdle_ > kStuckPasses && now - passiveIdleSince_ > kPassiveIdleMs) {
    return "a scripted sequence with no rotation or fade running";
  }
  return {};
}

std::vector<std::string> Watch::Unreached() const {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < visits_.size(); ++i) {
    if (visits_[i] == 0) names.push_back(Reachable()[i]);
  }
  return names;
}

std::int64_t Watch::MemoryGrowth() const {
  // Clamped, so a later peak below the warm-up one gives 0.
  return std::max<std::int64_t>(0, laterPeak_ - warmPeak_);
}

std::int64_t Watch::ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::int64_t size = 0, resident = 0;
  // The second field of statm counts resident pages; if the read fails, the result stays 0.
  statm >> size >> resident;
  return resident * ::sysconf(_SC_PAGESIZE);
}

std::int64_t Watch::PeakBytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  // ru_maxrss is in kilobytes on Linux.
  return static_cast<std::int64_t>(usage.ru_maxrss) * 1024;
}

}  // namespace talvinor::soak

#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "core/error.hpp"
#include "core/video/pan.hpp"
#include "core/video/workers.hpp"

namespace talvinor::video {

// The order of the background work: of the tables for which open(i) holds, the one nearest to
// the table focus, the lower one first when two are as near; -1 when none is open.
template <class IsOpen>
[[nodiscard]] std::int64_t NearestOpenTable(std::int64_t focus, std::int64_t count, IsOpen open) {
  for (std::int64_t d = 0; d < count; ++d) {
    for (const std::int64_t i : {focus - d, focus + d}) {
      if (i >= 0 && i < count && open(i)) return i;
    }
  }
  return -1;
}

// The 181 pitch ray tables (table i looks at pitch i - 90 degrees), built after the start
// instead of before it: background builders fill them from the pitch in view outwards, and a
// table needed before they got to it is built at once by the render workers.
//
// A table is built in bands of rows. Whoever builds (a background builder or a render worker)
// claims one band at a time, so the two never write the same entries, and a table is ready when
// all of its bands are done. The builders share nothing with the render workers but the claims.
class RayTables {
 public:
  static constexpr std::int64_t kCount = 181;

  // All tables in one block of 181 x width x height x 2 bytes, reserved but not yet written, so
  // that a screen too large for memory fails here, at the start, and not in a builder.
  [[nodiscard]] static Result<std::unique_ptr<RayTables>> Reserve(std::int64_t width,
                                                                  std::int64_t height, double fov);
  // Stops the background builders first: they write into the block.
  ~RayTables();
  RayTables(const RayTables&) = delete;
  RayTables& operator=(const RayTables&) = delete;

  [[nodiscard]] std::int64_t size() const { return kCount; }
  // Table i as it stands, built or not.
  [[nodiscard]] std::span<std::uint16_t> operator[](std::int64_t i) const;
  [[nodiscard]] bool IsBuilt(std::int64_t i) const;
  // Two 16-bit values per entry.
  [[nodiscard]] std::int64_t Bytes() const { return kCount * tableEntries_ * 4; }

  // Table i, built first by the workers when nobody has built it yet. Only the thread that owns
  // the workers calls it.
  [[nodiscard]] std::span<const std::uint16_t> Built(std::int64_t i, RenderWorkers& workers);
  // Every table, built by the workers where the background has not done it yet.
  void BuildAll(RenderWorkers& workers);

  // Starts the background builders at the lowest scheduling priority, so that they take only
  // processor time that the game does not use. They build the table nearest to the last one
  // asked for (at first the level view's) and end when all tables are built or on Stop. Fewer
  // builders start when the system refuses threads.
  void StartBackground(std::int64_t builders);
  // Stops the background builders and waits for them; a band being built is finished first.
  void Stop();

 private:
  struct FreeBlock {
    void operator()(std::uint16_t* p) const { std::free(p); }
  };
  using Block = std::unique_ptr<std::uint16_t, FreeBlock>;

  RayTables(std::int64_t width, std::int64_t height, double fov, Block block);

  struct Progress {
    std::atomic<std::int64_t> claimed{0};
    std::atomic<std::int64_t> done{0};
  };

  // Claims and builds one band of table i; false when every band of it is already claimed.
  bool buildBand(std::int64_t i);
  // The table with unclaimed bands nearest to the focus; -1 when there is none.
  [[nodiscard]] std::int64_t nextForBackground() const;
  void backgroundLoop();

  std::int64_t width_;
  std::int64_t height_;
  double fov_;
  std::int64_t tableEntries_;
  std::int64_t bands_;
  Block block_;
  // Only needed while tables are being built; reserved at the start, made by the first band
  // built (most often in the background, so that the start does not wait for them) and freed by
  // whoever finishes the last table.
  std::vector<RayF> baseRays_;
  std::once_flag baseRaysMade_;
  std::array<Progress, kCount> progress_;
  std::atomic<std::int64_t> tablesDone_{0};
  std::atomic<std::int64_t> focus_{90};
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> builders_;
};

}  // namespace talvinor::video

#include "core/video/raytables.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <utility>

namespace talvinor::video {

namespace {

// About half a millisecond of work on one core at 1920 x 1080: small enough that a table
// wanted at once never waits long for a band a builder holds, and that Stop returns quickly.
constexpr std::int64_t kRowsPerBand = 16;

constexpr const char* kNoMemory = "Not enough memory for the panorama's ray tables!";

// Lowest priority for the calling thread only (on Linux a thread's nice value is its own).
void lowerThisThreadsPriority() {
  (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
}

}  // namespace

Result<std::unique_ptr<RayTables>> RayTables::Reserve(std::int64_t width, std::int64_t height,
                                                      double fov) {
  // Two 16-bit values per entry of the left half of the screen, in all 181 tables.
  std::int64_t bytes = 0;
  const bool tooLarge =
      width < 0 || height < 0 || __builtin_mul_overflow(width / 2 * 4 * kCount, height, &bytes);
  // malloc leaves the pages untouched until a builder writes them, so reserving costs nothing.
  Block block(tooLarge ? nullptr
                       : static_cast<std::uint16_t*>(
                             std::malloc(static_cast<size_t>(std::max<std::int64_t>(bytes, 1)))));
  if (!block) return Fail(kNoMemory);
  // The base rays may still fail to fit.
  try {
    return std::unique_ptr<RayTables>(new RayTables(width, height, fov, std::move(block)));
  } catch (const std::bad_alloc&) {
    return Fail(kNoMemory);
  }
}

RayTables::RayTables(std::int64_t width, std::int64_t height, double fov, Block block)
    : width_(width),
      height_(height),
      fov_(fov),
      tableEntries_(width / 2 * height),
      bands_((height + kRowsPerBand - 1) / kRowsPerBand),
      block_(std::move(block)) {
  baseRays_.reserve(static_cast<size_t>(tableEntries_));
}

RayTables::~RayTables() { Stop(); }

std::span<std::uint16_t> RayTables::operator[](std::int64_t i) const {
  return {block_.get() + i * tableEntries_ * 2, static_cast<size_t>(tableEntries_ * 2)};
}

bool RayTables::IsBuilt(std::int64_t i) const {
  return progress_[static_cast<size_t>(i)].done.load(std::memory_order_acquire) == bands_;
}

bool RayTables::buildBand(std::int64_t i) {
  Progress& p = progress_[static_cast<size_t>(i)];
  const std::int64_t band = p.claimed.fetch_add(1, std::memory_order_relaxed);
  if (band >= bands_) return false;
  std::call_once(baseRaysMade_, [&] { appendBaseRays(baseRays_, width_, height_, fov_); });
  const std::int64_t half = width_ / 2;
  const std::int64_t firstRow = band * kRowsPerBand;
  const std::int64_t endRow = std::min(height_, firstRow + kRowsPerBand);
  precalcRaysRoutine((*this)[i], i, baseRays_, firstRow * half, endRow * half);
  if (p.done.fetch_add(1, std::memory_order_acq_rel) + 1 == bands_) {
    p.done.notify_all();
    // Whoever finishes the last table is the last reader of the base rays.
    if (tablesDone_.fetch_add(1, std::memory_order_acq_rel) + 1 == kCount)
      std::vector<RayF>().swap(baseRays_);
  }
  return true;
}

std::span<const std::uint16_t> RayTables::Built(std::int64_t i, RenderWorkers& workers) {
  focus_.store(i, std::memory_order_relaxed);
  if (!IsBuilt(i)) {
    auto job = [&](std::int64_t) {
      while (buildBand(i)) {
      }
    };
    workers.Run(job);
    // Bands a background builder claimed before the workers came may still be in progress.
    Progress& p = progress_[static_cast<size_t>(i)];
    for (std::int64_t done = p.done.load(std::memory_order_acquire); done != bands_;
         done = p.done.load(std::memory_order_acquire))
      p.done.wait(done, std::memory_order_acquire);
  }
  return (*this)[i];
}

void RayTables::BuildAll(RenderWorkers& workers) {
  for (std::int64_t i = 0; i < kCount; ++i) (void)Built(i, workers);
}

std::int64_t RayTables::nextForBackground() const {
  return NearestOpenTable(focus_.load(std::memory_order_relaxed), kCount, [&](std::int64_t i) {
    return progress_[static_cast<size_t>(i)].claimed.load(std::memory_order_relaxed) < bands_;
  });
}

void RayTables::backgroundLoop() {
  lowerThisThreadsPriority();
  while (!stopping_.load(std::memory_order_relaxed)) {
    const std::int64_t i = nextForBackground();
    if (i < 0) return;
    (void)buildBand(i);
  }
}

void RayTables::StartBackground(std::int64_t builders) {
  // Without builders every table is still built by the render workers when it is first needed.
  StartThreads(builders_, builders, [this](std::int64_t) { backgroundLoop(); });
}

void RayTables::Stop() {
  stopping_.store(true, std::memory_order_relaxed);
  for (std::thread& t : builders_) t.join();
  builders_.clear();
}

}  // namespace talvinor::video

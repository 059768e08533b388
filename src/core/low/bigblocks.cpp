#include "core/low/bigblocks.hpp"

#include <sys/mman.h>

#include <cstdint>

namespace talvinor::low {

namespace {

std::uintptr_t roundUp(std::uintptr_t n) { return (n + kBigBlock - 1) / kBigBlock * kBigBlock; }

}  // namespace

void* MapZeroedBlock(std::size_t bytes) {
  const std::uintptr_t size = roundUp(bytes);
  // One block more than needed, so that an aligned start lies inside; the slack is given back.
  void* raw =
      mmap(nullptr, size + kBigBlock, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = roundUp(start);
  const std::uintptr_t end = start + size + kBigBlock;
  if (aligned > start) munmap(raw, aligned - start);
  if (end > aligned + size) munmap(reinterpret_cast<void*>(aligned + size), end - aligned - size);
  // Only advice: without huge pages the block works the same, at the small pages' cost.
  (void)madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void UnmapBlock(void* block, std::size_t bytes) {
  if (block != nullptr) munmap(block, roundUp(bytes));
}

std::uint8_t* ReleaseBlocks(std::uint8_t* begin, std::uint8_t* end) {
  const std::uintptr_t from = roundUp(reinterpret_cast<std::uintptr_t>(begin));
  const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(end) / kBigBlock * kBigBlock;
  if (to <= from) return begin;
  // A failure only leaves the blocks where they are.
  (void)madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
  return reinterpret_cast<std::uint8_t*>(to);
}

}  // namespace talvinor::low

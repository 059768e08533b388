#pragma once

#include <cstddef>

namespace talvinor::low {

// Blocks this large and larger are mapped on their own and backed by huge pages where the
// system allows it: the first write to a fresh small page costs a page fault, and a panorama or
// a screen buffer has thousands of them, which made up most of a location change.
inline constexpr std::size_t kBigBlock = std::size_t{2} << 20;

// A block of `bytes` zeros on its own mapping, aligned to kBigBlock; nullptr when the system has
// no memory for it.
[[nodiscard]] void* MapZeroedBlock(std::size_t bytes);
// Releases a block of MapZeroedBlock, given the same size.
void UnmapBlock(void* block, std::size_t bytes);

}  // namespace talvinor::low

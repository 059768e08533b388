#pragma once

#include <cstddef>
#include <cstdint>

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

// Gives the aligned blocks of kBigBlock bytes lying whole inside [begin, end) back to the system
// while their buffer stays allocated, for bytes that are no longer needed: they read as zeros
// from then on. Whole blocks, because a huge page given back in part is first split, which costs
// more than the page itself. Returns where the next release in the same buffer starts, so that a
// block split between two calls goes back with the second: end rounded down to a block, or begin
// when nothing went back.
std::uint8_t* ReleaseBlocks(std::uint8_t* begin, std::uint8_t* end);

}  // namespace talvinor::low

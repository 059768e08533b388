/*
 * UseBigBlocksForSdl routes SDL's allocation calls to the big-block allocator, and each test
 * installs it itself. The tests check that SDL_calloc zeroes, that a panorama-sized surface can be
 * filled and converted, and that an overflowing calloc gives null. They also check that
 * SDL_realloc keeps the contents whichever way a size crosses the big-block boundary.
 */
#include "core/sdl_memory.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "core/low/bigblocks.hpp"

namespace talvinor::core {
namespace {

// Fills n bytes with a pattern that shows a byte out of place.
void fill(void* p, std::size_t n) {
  auto* b = static_cast<std::uint8_t*>(p);
  // Adding i / 251 makes the pattern drift by one every 251 bytes. Bytes moved by a multiple of
  // 256 then no longer match, which they would with i * 7 alone.
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
}
bool holds(const void* p, std::size_t n) {
  const auto* b = static_cast<const std::uint8_t*>(p);
  for (std::size_t i = 0; i < n; ++i) {
    if (b[i] != static_cast<std::uint8_t>(i * 7 + i / 251)) return false;
  }
  return true;
}

constexpr std::size_t kSmall = 1000;
// Three big blocks plus a few bytes: past the boundary and not a multiple of it.
constexpr std::size_t kBig = 3 * low::kBigBlock + 77;

TEST(SdlMemory, BigBlocksAreZeroedWhenAskedAndReleasedThroughSdl) {
  UseBigBlocksForSdl();
  auto* zeroed = static_cast<std::uint8_t*>(SDL_calloc(kBig / 7, 7));
  ASSERT_NE(zeroed, nullptr);
  EXPECT_EQ(std::accumulate(zeroed, zeroed + kBig / 7 * 7, 0), 0);
  SDL_free(zeroed);
  // A picture decoded and converted the way a location loads its panorama.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4096, 2048, 32, SDL_PIXELFORMAT_ABGR8888);
  ASSERT_NE(s, nullptr) << SDL_GetError();
  fill(s->pixels, 4096 * 2048 * 4);
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  ASSERT_NE(converted, nullptr) << SDL_GetError();
  EXPECT_EQ(converted->w, 4096);
  SDL_FreeSurface(converted);
  SDL_FreeSurface(s);
  // SIZE_MAX / 2 times 4 does not fit in size_t, so SDL_calloc must return null rather than a
  // block of the wrapped size.
  EXPECT_EQ(SDL_calloc(SIZE_MAX / 2, 4), nullptr) << "a size that overflows";
}

TEST(SdlMemory, ReallocationKeepsTheContentsAcrossTheBigBlockSize) {
  UseBigBlocksForSdl();
  struct Case {
    std::size_t from, to;
  };
  for (const Case c : {Case{kSmall, kBig}, Case{kBig, kBig * 2}, Case{kBig * 2, kBig},
                       Case{kBig, kSmall}, Case{kSmall, kSmall * 3}}) {
    void* p = SDL_malloc(c.from);
    ASSERT_NE(p, nullptr);
    fill(p, c.from);
    void* q = SDL_realloc(p, c.to);
    ASSERT_NE(q, nullptr) << c.from << " to " << c.to;
    EXPECT_TRUE(holds(q, std::min(c.from, c.to))) << c.from << " to " << c.to;
    fill(q, c.to);
    SDL_free(q);
  }
  // A null pointer makes SDL_realloc act as SDL_malloc.
  void* grown = SDL_realloc(nullptr, kBig);
  ASSERT_NE(grown, nullptr);
  fill(grown, kBig);
  SDL_free(grown);
}

}  // namespace
}  // namespace talvinor::core

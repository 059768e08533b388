#include "core/sdl_memory.hpp"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "core/low/bigblocks.hpp"

namespace talvinor::core {

namespace {

SDL_malloc_func systemMalloc;
SDL_calloc_func systemCalloc;
SDL_realloc_func systemRealloc;
SDL_free_func systemFree;

// The big blocks handed out, with their sizes: needed to release them, and to tell them from the
// C library's. Never destroyed, since SDL may free after the program's static objects are gone.
std::mutex& blocksMutex() {
  static auto* m = new std::mutex;
  return *m;
}
std::unordered_map<void*, std::size_t>& blocks() {
  static auto* b = new std::unordered_map<void*, std::size_t>;
  return *b;
}

void* mapBlock(std::size_t bytes) {
  void* p = low::MapZeroedBlock(bytes);
  if (p == nullptr) return nullptr;
  const std::lock_guard lock(blocksMutex());
  blocks().emplace(p, bytes);
  return p;
}

// The size of a big block; 0 for anything else.
std::size_t bigSize(void* p) {
  const std::lock_guard lock(blocksMutex());
  const auto it = blocks().find(p);
  return it == blocks().end() ? 0 : it->second;
}

void* SDLCALL allocate(std::size_t bytes) {
  return bytes >= low::kBigBlock ? mapBlock(bytes) : systemMalloc(bytes);
}

void* SDLCALL allocateZeroed(std::size_t count, std::size_t size) {
  if (size != 0 && count > SIZE_MAX / size) return nullptr;
  return count * size >= low::kBigBlock ? mapBlock(count * size) : systemCalloc(count, size);
}

void SDLCALL release(void* p) {
  if (p == nullptr) return;
  std::size_t bytes = 0;
  {
    const std::lock_guard lock(blocksMutex());
    const auto it = blocks().find(p);
    if (it != blocks().end()) {
      bytes = it->second;
      blocks().erase(it);
    }
  }
  if (bytes != 0) {
    low::UnmapBlock(p, bytes);
  } else {
    systemFree(p);
  }
}

void* SDLCALL reallocate(void* p, std::size_t bytes) {
  const std::size_t old = p != nullptr ? bigSize(p) : 0;
  if (old == 0 && bytes < low::kBigBlock) return systemRealloc(p, bytes);
  // Into or out of a big block: a new block and a copy of what fits.
  void* moved = allocate(bytes);
  if (moved == nullptr) return nullptr;
  if (p != nullptr) {
    const std::size_t had = old != 0 ? old : malloc_usable_size(p);
    std::memcpy(moved, p, std::min(had, bytes));
    release(p);
  }
  return moved;
}

}  // namespace

void UseBigBlocksForSdl() {
  static std::once_flag once;
  std::call_once(once, [] {
    SDL_GetOriginalMemoryFunctions(&systemMalloc, &systemCalloc, &systemRealloc, &systemFree);
    // Only fails on a null function.
    (void)SDL_SetMemoryFunctions(allocate, allocateZeroed, reallocate, release);
  });
}

}  // namespace talvinor::core

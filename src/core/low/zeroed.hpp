#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/low/bigblocks.hpp"

namespace talvinor::low {

// An allocator for large buffers that start as zeros: the system hands out fresh pages it has
// already cleared, and a value-initialised element keeps that zero, so a screen-sized buffer
// costs nothing at the start, only where it is first written. Big buffers get a mapping of their
// own on huge pages (see bigblocks.hpp), smaller ones come from calloc.
template <class T>
requires std::is_trivial_v<T>
struct ZeroedAllocator {
  using value_type = T;

  ZeroedAllocator() = default;
  template <class U>
  ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    void* p =
        n * sizeof(T) >= kBigBlock ? MapZeroedBlock(n * sizeof(T)) : std::calloc(n, sizeof(T));
    if (p == nullptr) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n * sizeof(T) >= kBigBlock) {
      UnmapBlock(p, n * sizeof(T));
    } else {
      std::free(p);
    }
  }

  // Value-initialisation writes nothing: right for fresh calloc'd memory, so such a buffer is
  // made at its size once and never shrunk and grown again.
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  template <class U>
  bool operator==(const ZeroedAllocator<U>&) const noexcept {
    return true;
  }
};

// Bytes that start as zeros without being written.
using ZeroedBytes = std::vector<std::uint8_t, ZeroedAllocator<std::uint8_t>>;

inline bool operator==(const ZeroedBytes& a, const std::vector<std::uint8_t>& b) {
  return std::ranges::equal(a, b);
}

}  // namespace talvinor::low

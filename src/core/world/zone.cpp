#include "core/world/zone.hpp"

namespace talvinor::world {

namespace {
// start <= pos < start + length, without overflowing for any values read from a file: once
// pos >= start, the distance pos - start is exact in unsigned arithmetic.
bool within(std::int64_t pos, std::int64_t start, std::int64_t length) {
  return pos >= start && length > 0 &&
         static_cast<std::uint64_t>(pos) - static_cast<std::uint64_t>(start) <
             static_cast<std::uint64_t>(length);
}
}  // namespace

bool Zone::Has(std::int64_t X, std::int64_t Y) const {
  for (const rect& r : rects) {
    if (within(X, r.x, r.w) && within(Y, r.y, r.h)) return true;
  }
  return false;
}

}  // namespace talvinor::world

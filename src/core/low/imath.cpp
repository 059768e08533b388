/*
 * Branching 64-bit integer helpers for minimum, maximum, absolute value and sign; when the inputs
 * are equal, IMin and IMax return b.
 */
#include "core/low/low.hpp"

namespace talvinor::low {

std::int64_t IMin(std::int64_t a, std::int64_t b) { return a < b ? a : b; }

std::int64_t IMax(std::int64_t a, std::int64_t b) { return a > b ? a : b; }

std::int64_t IAbs(std::int64_t a) { return a >= 0 ? a : -a; }

std::int64_t ISign(std::int64_t a) { return a > 0 ? 1 : -1; }

}  // namespace talvinor::low

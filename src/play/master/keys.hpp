#pragma once

#include <cstdint>

namespace talvinor::master {

// The SDL scancodes and mouse buttons the common masters poll.
inline constexpr std::int64_t kKeyI = 12;
inline constexpr std::int64_t kKeyT = 23;
inline constexpr std::int64_t kKeyEscape = 41;
inline constexpr std::int64_t kKeyTab = 43;
inline constexpr std::int64_t kKeyF10 = 67;
inline constexpr std::int64_t kKeyDown = 81;
inline constexpr std::int64_t kKeyUp = 82;

inline constexpr unsigned kBtnPrimary = 0;
inline constexpr unsigned kBtnMiddle = 1;
inline constexpr unsigned kBtnSecondary = 2;

}  // namespace talvinor::master

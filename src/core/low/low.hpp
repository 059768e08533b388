#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/error.hpp"

namespace talvinor::low {

[[nodiscard]] std::int64_t IMin(std::int64_t a, std::int64_t b);
[[nodiscard]] std::int64_t IMax(std::int64_t a, std::int64_t b);
[[nodiscard]] std::int64_t IAbs(std::int64_t a);
// 1 for a positive a, else -1 (also for 0): the line drawing steps that way.
[[nodiscard]] std::int64_t ISign(std::int64_t a);

// Seeds the process-wide random source that RandStr draws from; the engine start seeds it
// from the clock.
void SeedRand(std::uint64_t seed);

// One element of the list, chosen uniformly at random; the empty text for an empty list.
[[nodiscard]] std::string RandStr(const std::vector<std::string>& list);

// A view orientation in degrees: yaw in [-180, 180), pitch in [-90, 90].
struct YawPitch {
  double yaw = 0;
  double pitch = 0;
};

// The orientation a fraction t (0 to 1) of the way from (yaw1, pitch1) to (yaw2, pitch2),
// the yaw along the shorter arc; when both arcs are equally long, the path runs from the
// larger yaw upwards through the half turn above it.
[[nodiscard]] YawPitch InterOrient(double yaw1, double pitch1, double yaw2, double pitch2,
                                   double t);

// The lines of a line file: each ends with a newline, which is not part of it; a carriage
// return before it stays; bytes after the last newline are dropped. Errors are the
// operating system's.
[[nodiscard]] Result<std::vector<std::string>> ReadStrings(const std::string& path);

// The whole content of a file. The error text names the operation, the path and the
// operating system's reason, e.g. "open help.txt: No such file or directory".
[[nodiscard]] Result<std::string> ReadFile(const std::string& path);

}  // namespace talvinor::low

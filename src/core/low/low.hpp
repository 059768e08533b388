#pragma once

#include <cstddef>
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

// Bounds on what the game reads, with a wide margin over its own data: its settings, language
// tables, help and credits texts, pieces and zones are a few kilobytes at most; its largest
// picture, sound, music or font file is under 2 MB. A file beyond its bound is refused.
inline constexpr std::size_t kMaxTextBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxMediaBytes = std::size_t{64} << 20;

// The lines of a line file of at most kMaxTextBytes: each ends with a newline, which is not part
// of it; a carriage return before it stays; bytes after the last newline are dropped. Errors are
// the operating system's.
[[nodiscard]] Result<std::vector<std::string>> ReadStrings(const std::string& path);

// The whole content of a regular file of at most maxBytes bytes (by default the bound of the
// game's text files: settings, language tables, pieces, zones, a slot's view). The error text
// names the operation, the path and the reason, e.g. "open help.txt: No such file or directory",
// "read help.txt: File too large". Anything but a regular file (a folder, a pipe, a device such
// as /dev/zero behind a link) is refused without waiting for it.
[[nodiscard]] Result<std::string> ReadFile(const std::string& path,
                                           std::size_t maxBytes = kMaxTextBytes);

// The first maxBytes bytes of a regular file, or all of it when it is shorter; what lies beyond
// is never read. Refuses what ReadFile refuses but a larger file.
[[nodiscard]] Result<std::string> ReadHead(const std::string& path, std::size_t maxBytes);

// For files that a library opens and reads by their path: an error naming the path when the file
// is not a regular file (the library would wait on a pipe forever) or is larger than maxBytes
// (it would read or decode all of it). A file that cannot be opened passes, so that the library
// reports that in its own words.
[[nodiscard]] Error CheckPlainFile(const std::string& path, std::size_t maxBytes);

}  // namespace talvinor::low

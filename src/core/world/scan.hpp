#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/error.hpp"
#include "core/world/zone.hpp"

namespace talvinor::world {

// The two text formats of the world's files. Both read numbers the way the game's data has
// always been read; the data relies on the exact rules, see NumberScanner and scanZone.

// The position at the start of a piece file: two integers on one line; the rest is not read.
struct PiecePos {
  std::int64_t x = 0;
  std::int64_t y = 0;
};
[[nodiscard]] Result<PiecePos> scanPiece(std::string_view text);

// The rectangles of a zone file: records of four integers x, y, w, h; reading stops silently
// at the first record that does not yield four.
[[nodiscard]] std::vector<rect> scanZone(std::string_view text);

// Reads blank-separated decimal integers: blanks are spaces and tabs only, so a line feed can never
// sit between the numbers of one record.
class NumberScanner {
 public:
  explicit NumberScanner(std::string_view text) : text_(text) {}

  // `count` integers, each an optional sign and decimal digits within the signed 64-bit range,
  // with optional blanks before the first and one or more blanks between the others. Stops
  // right after the last digit of the last number. nullopt when the text does not hold them
  // there; where the scanner then stands is unspecified.
  [[nodiscard]] std::optional<std::vector<std::int64_t>> Numbers(std::size_t count);

  // Consumes the one character after a record, whatever it is; nothing at the end of the text.
  void SkipOne();

 private:
  bool skipBlanks();
  std::optional<std::int64_t> number();

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace talvinor::world

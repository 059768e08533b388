#include "core/world/scan.hpp"

#include <limits>

namespace talvinor::world {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::optional<std::vector<std::int64_t>> NumberScanner::Numbers(std::size_t count) {
  std::vector<std::int64_t> values;
  skipBlanks();
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0 && !skipBlanks()) return std::nullopt;
    const auto value = number();
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

void NumberScanner::SkipOne() {
  if (pos_ < text_.size()) ++pos_;
}

// True when at least one blank was skipped.
bool NumberScanner::skipBlanks() {
  const std::size_t begin = pos_;
  while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
  return pos_ > begin;
}

std::optional<std::int64_t> NumberScanner::number() {
  bool negative = false;
  if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
    negative = text_[pos_] == '-';
    ++pos_;
  }
  if (pos_ >= text_.size() || !isDigit(text_[pos_])) return std::nullopt;
  // The magnitude is gathered unsigned so that the most negative value fits too.
  const std::uint64_t limit =
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
  std::uint64_t magnitude = 0;
  for (; pos_ < text_.size() && isDigit(text_[pos_]); ++pos_) {
    const auto digit = static_cast<std::uint64_t>(text_[pos_] - '0');
    if (magnitude > (limit - digit) / 10) return std::nullopt;
    magnitude = magnitude * 10 + digit;
  }
  // Two's complement: negating the unsigned magnitude gives the value, INT64_MIN included.
  return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

}  // namespace talvinor::world

namespace talvinor::world {

Result<PiecePos> scanPiece(std::string_view text) {
  NumberScanner scanner(text);
  const auto n = scanner.Numbers(2);
  if (!n) return Fail("Cannot read x and y fields!");
  return PiecePos{(*n)[0], (*n)[1]};
}

// After the fourth number of a record exactly one character is dropped, meant to be the line
// feed. The game's zone files rely on the consequences: a carriage return or a blank after
// the fourth number is dropped instead, the next record then starts at the line feed and the
// list ends there; an empty line ends the list; two records may share a line.
std::vector<rect> scanZone(std::string_view text) {
  std::vector<rect> rects;
  NumberScanner scanner(text);
  while (const auto n = scanner.Numbers(4)) {
    rects.push_back(rect{(*n)[0], (*n)[1], (*n)[2], (*n)[3]});
    scanner.SkipOne();
  }
  return rects;
}

}  // namespace talvinor::world

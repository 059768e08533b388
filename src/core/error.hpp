#pragma once

#include <expected>
#include <string>
#include <utility>

namespace talvinor {

// A failure travels as a returned value up to the entry, which prints its message.
// A default-constructed Error is "no failure"; test it with `if (err)`.
class [[nodiscard]] Error {
 public:
  Error() = default;
  explicit Error(std::string message) : message_(std::move(message)), failed_(true) {}

  explicit operator bool() const { return failed_; }
  const std::string& Message() const { return message_; }

 private:
  std::string message_;
  bool failed_ = false;
};

template <class T>
using Result = std::expected<T, Error>;

// `return Fail("...");` from a function returning Result<T>.
inline std::unexpected<Error> Fail(std::string message) {
  return std::unexpected<Error>(Error(std::move(message)));
}

}  // namespace talvinor

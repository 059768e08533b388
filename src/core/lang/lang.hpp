#pragma once

#include <string>
#include <unordered_map>
#include <utility>

#include "core/error.hpp"

namespace talvinor::lang {

// The texts of the current language, by text id, from the language table files that the
// running location has added.
class Context {
 public:
  explicit Context(std::string dir) : dir(std::move(dir)) {}

  // Applies "langs/<dir>/<file>", a JSON array of [id, text, ...] rows, later rows winning.
  // All or nothing: a refused file leaves the table as it was.
  [[nodiscard]] Error Add(const std::string& file);
  // The text for id, or the empty text when no added file defines it.
  [[nodiscard]] std::string Get(const std::string& id) const;
  [[nodiscard]] const std::string& Dir() const { return dir; }
  // "langs/<dir>", without a trailing slash.
  [[nodiscard]] std::string FullDir() const { return "langs/" + dir; }
  // Empties the table; the language stays.
  void Clean() { idtostr.clear(); }

 private:
  std::string dir;
  std::unordered_map<std::string, std::string> idtostr;
};

[[nodiscard]] Context Init(std::string dir);

}  // namespace talvinor::lang

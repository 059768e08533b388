#include "core/lang/lang.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "core/low/low.hpp"

namespace talvinor::lang {

namespace {
using nlohmann::json;
using Row = std::pair<std::string, std::string>;

// A JSON null counts as the empty text.
std::optional<std::string> text(const json& value) {
  if (value.is_null()) return std::string();
  if (!value.is_string()) return std::nullopt;
  return value.get<std::string>();
}

// The (id, text) pairs of a language table file in file order; nullopt when it is not an
// array of rows of at least two texts. A null document has no rows.
std::optional<std::vector<Row>> parseRows(const std::string& content) {
  const json document = json::parse(content, nullptr, /*allow_exceptions=*/false);
  if (document.is_null()) return std::vector<Row>{};
  if (!document.is_array()) return std::nullopt;
  std::vector<Row> rows;
  for (const json& row : document) {
    if (!row.is_array() || row.size() < 2) return std::nullopt;
    std::vector<std::string> texts;
    for (const json& element : row) {  // every element must be a text, also the ignored ones
      auto element_text = text(element);
      if (!element_text) return std::nullopt;
      texts.push_back(std::move(*element_text));
    }
    rows.emplace_back(std::move(texts[0]), std::move(texts[1]));
  }
  return rows;
}
}  // namespace

Context Init(std::string dir) { return Context(std::move(dir)); }

Error Context::Add(const std::string& file) {
  const auto content = low::ReadFile(FullDir() + "/" + file);
  if (!content) return Error("Cannot read json file " + file);
  const auto rows = parseRows(*content);
  if (!rows) return Error("Cannot unmarshal json data from " + file);
  for (const auto& [id, entry] : *rows) idtostr[id] = entry;
  return {};
}

std::string Context::Get(const std::string& id) const {
  const auto found = idtostr.find(id);
  return found == idtostr.end() ? std::string() : found->second;
}

}  // namespace talvinor::lang

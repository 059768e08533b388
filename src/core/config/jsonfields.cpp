#include "core/config/jsonfields.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>
#include <utility>

namespace talvinor::config {

namespace {
using nlohmann::ordered_json;

struct Member {
  std::string key;
  ordered_json value;
};

// The members of a top-level object in file order, duplicates kept (a parsed object keeps
// only one value per key, which would lose the order of keys differing only in case). A
// null document has no members when nulls are kept; anything else that is not an object, or
// that nests deeper than kMaxDepth, is nullopt.
std::optional<std::vector<Member>> parseMembers(std::string_view text, JsonFields::Nulls nulls) {
  std::vector<Member> members;
  std::string key;
  bool tooDeep = false;
  auto collect = [&](int depth, ordered_json::parse_event_t event, ordered_json& parsed) {
    using Event = ordered_json::parse_event_t;
    // depth counts the containers around the one that starts; a refused one is not built.
    if ((event == Event::object_start || event == Event::array_start) &&
        depth >= JsonFields::kMaxDepth) {
      tooDeep = true;
      return false;
    }
    if (depth != 1) return true;  // depth 1: directly inside the top-level object
    if (event == Event::key) {
      key = parsed.get_ref<const std::string&>();
    } else if (event == Event::value || event == Event::array_end || event == Event::object_end) {
      members.push_back({key, parsed});
    }
    return true;
  };
  const ordered_json document = ordered_json::parse(text, collect, /*allow_exceptions=*/false);
  if (document.is_discarded() || tooDeep) return std::nullopt;
  if (document.is_null() && nulls == JsonFields::Nulls::Keep) return std::vector<Member>{};
  if (!document.is_object()) return std::nullopt;
  return members;
}

bool sameName(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool assign(const ordered_json& value, std::int64_t* field) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return false;
    }
    *field = static_cast<std::int64_t>(number);
    return true;
  }
  if (!value.is_number_integer()) return false;
  *field = value.get<std::int64_t>();
  return true;
}

bool assign(const ordered_json& value, double* field) {
  // A number too large for a double is read as infinity: it does not fit.
  if (!value.is_number() || !std::isfinite(value.get<double>())) return false;
  *field = value.get<double>();
  return true;
}

bool assign(const ordered_json& value, bool* field) {
  if (!value.is_boolean()) return false;
  *field = value.get<bool>();
  return true;
}

bool assign(const ordered_json& value, std::string* field) {
  if (!value.is_string()) return false;
  *field = value.get<std::string>();
  return true;
}

bool assign(const ordered_json& value, std::vector<std::string>* field, JsonFields::Nulls nulls) {
  if (!value.is_array()) return false;
  const bool nullIsEmpty = nulls == JsonFields::Nulls::Keep;
  std::vector<std::string> texts;
  for (const auto& element : value) {
    if (!element.is_string() && !(element.is_null() && nullIsEmpty)) return false;
    texts.push_back(element.is_null() ? std::string() : element.get<std::string>());
  }
  *field = std::move(texts);
  return true;
}
}  // namespace

void JsonFields::Bind(std::string name, Target field) {
  bindings_.push_back({std::move(name), field});
}

bool JsonFields::Decode(std::string_view text) const {
  const auto members = parseMembers(text, nulls_);
  if (!members) return false;
  for (const Member& member : *members) {
    for (const Binding& binding : bindings_) {
      if (!sameName(member.key, binding.name)) continue;
      if (member.value.is_null()) {
        if (nulls_ == Nulls::Refuse) return false;
        break;
      }
      const bool fits = std::visit(
          [&](auto* field) {
            if constexpr (std::is_same_v<decltype(field), std::vector<std::string>*>) {
              return assign(member.value, field, nulls_);
            } else {
              return assign(member.value, field);
            }
          },
          binding.field);
      if (!fits) return false;
      break;
    }
  }
  return true;
}

}  // namespace talvinor::config

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace talvinor::config {

// Decodes one JSON object onto typed fields, with the rules that the settings file and the
// saved game share:
// - a key sets the field whose name it equals without regard to (ASCII) letter case; keys
//   that name no field are ignored;
// - members are applied in file order, so the later of two keys for one field wins;
// - a list is replaced whole;
// - kinds are strict: an integer field takes only a whole number that fits 64 bits, a double
//   field any finite number, a bool only true or false, a text only a string, a list of
//   texts only an array of strings;
// - values nested deeper than kMaxDepth levels fail the document (nothing the game reads comes
//   close, and deeper ones would only cost stack).
// What a null means is the reader's choice, see Nulls.
class JsonFields {
 public:
  using Target =
      std::variant<std::int64_t*, double*, bool*, std::string*, std::vector<std::string>*>;

  static constexpr int kMaxDepth = 64;

  enum class Nulls {
    // The settings: a null document decodes to nothing and succeeds, a null value leaves its
    // field as it is, a null in a list of texts is the empty text.
    Keep,
    // A saved game: a null document, or a null for a field or inside a list, does not fit.
    Refuse,
  };

  explicit JsonFields(Nulls nulls = Nulls::Keep) : nulls_(nulls) {}

  // The field stays referenced: bind fields of a record that outlives the decode.
  void Bind(std::string name, Target field);

  // False when the text is not a JSON object (or a kept null) or a value does not fit its field;
  // fields may then be partly written, so decode into a record that is dropped on failure.
  [[nodiscard]] bool Decode(std::string_view text) const;

 private:
  struct Binding {
    std::string name;
    Target field;
  };
  Nulls nulls_;
  std::vector<Binding> bindings_;
};

}  // namespace talvinor::config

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
// - null leaves the field as it is; a list is replaced whole;
// - kinds are strict: an integer field takes only a whole number that fits 64 bits, a double
//   field any finite number, a bool only true or false, a text only a string, a list of
//   texts only an array of strings (a null in it is the empty text).
// A document that is null decodes to nothing and succeeds.
class JsonFields {
 public:
  using Target =
      std::variant<std::int64_t*, double*, bool*, std::string*, std::vector<std::string>*>;

  // The field stays referenced: bind fields of a record that outlives the decode.
  void Bind(std::string name, Target field);

  // False when the text is not a JSON object (or null) or a value does not fit its field;
  // fields may then be partly written, so decode into a record that is dropped on failure.
  [[nodiscard]] bool Decode(std::string_view text) const;

 private:
  struct Binding {
    std::string name;
    Target field;
  };
  std::vector<Binding> bindings_;
};

}  // namespace talvinor::config

/*
 * Tests JsonFields, which decodes a JSON object into variables registered with Bind under key
 * names, Decode returning false on refusal. The cases cover a list of texts replaced whole or kept
 * on null, and refusal of lists holding anything but texts. They also cover the two null modes and
 * a nesting bound, kMaxDepth, that applies to keys that are not bound as well as those that are.
 */
#include "core/config/jsonfields.hpp"

#include <gtest/gtest.h>

namespace talvinor::config {
namespace {

// The settings' tests cover the scalar kinds; the saved game also decodes a list of texts.
struct Record {
  std::vector<std::string> Items = {"globe", "vase"};
  bool Begun = false;
};

TEST(JsonFields, ReplacesAListWholeOrKeepsItOnNull) {
  struct Case {
    const char* text;
    std::vector<std::string> items;
  };
  // An empty list empties Items and a lowercase key still matches it. A null, or a document
  // without the key, leaves the two defaults, and a null element becomes an empty text.
  const std::vector<Case> cases = {
      {R"({"Items":["rodent"]})", {"rodent"}},  {R"({"items":[]})", {}},
      {R"({"Items":null})", {"globe", "vase"}}, {R"({"Begun":true})", {"globe", "vase"}},
      {R"({"Items":["a",null]})", {"a", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Record record;
    JsonFields fields;
    fields.Bind("Items", &record.Items);
    fields.Bind("Begun", &record.Begun);
    ASSERT_TRUE(fields.Decode(c.text));
    EXPECT_EQ(record.Items, c.items);
  }
}

TEST(JsonFields, RefusesAListWithAnythingButTexts) {
  for (const char* text : {R"({"Items":["a",1]})", R"({"Items":[["a"]]})", R"({"Items":"a"})",
                           R"({"Items":{"a":"b"}})"}) {
    SCOPED_TRACE(text);
    Record record;
    JsonFields fields;
    fields.Bind("Items", &record.Items);
    EXPECT_FALSE(fields.Decode(text));
  }
}

TEST(JsonFields, NullsAreKeptOrRefusedAsTheReaderSays) {
  struct Case {
    const char* text;
    bool kept;     // decodes with Nulls::Keep
    bool refused;  // fails with Nulls::Refuse
  };
  const Case cases[] = {
      {"null", true, true},
      {R"({"Items":null})", true, true},
      {R"({"Begun":null})", true, true},
      {R"({"Items":["a",null]})", true, true},
      {R"({"Other":null,"Items":["a"]})", true, false},
      {R"({"Items":["a"],"Begun":true})", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    for (const auto nulls : {JsonFields::Nulls::Keep, JsonFields::Nulls::Refuse}) {
      Record record;
      JsonFields fields(nulls);
      fields.Bind("Items", &record.Items);
      fields.Bind("Begun", &record.Begun);
      // Under Keep, decoding must succeed exactly when kept is true; under Refuse, exactly when
      // refused is false. Other being null does not count under Refuse because Other is not bound.
      const bool expected = nulls == JsonFields::Nulls::Keep ? c.kept : !c.refused;
      // The text names the outcome that actually happened: when success was expected, the decoder
      // refused.
      EXPECT_EQ(fields.Decode(c.text), expected) << (expected ? "refused" : "decoded");
    }
  }
}

TEST(JsonFields, RefusesValuesNestedDeeperThanTheBound) {
  // A document is an object, so a member's value starts one level down.
  auto nested = [](const char* key, int levels) {
    return "{\"" + std::string(key) + "\":" + std::string(levels, '[') + std::string(levels, ']') +
           "}";
  };
  struct Case {
    std::string text;
    bool decodes;
  };
  // Counting the enclosing object as one level, kMaxDepth - 1 brackets reach exactly kMaxDepth and
  // pass, while kMaxDepth brackets go one past.
  const Case cases[] = {
      {nested("Other", JsonFields::kMaxDepth - 1), true},
      {nested("Other", JsonFields::kMaxDepth), false},
      {nested("Items", JsonFields::kMaxDepth), false},
      // About 200 KB: copying it value by value once overflowed the stack.
      {nested("Other", 100000), false},
      {"{\"Other\":" + std::string(100000, '['), false},  // and never closed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    Record record;
    JsonFields fields;
    fields.Bind("Items", &record.Items);
    // Only Items is bound, so the Other cases show that depth is checked on every value, bound or
    // not.
    EXPECT_EQ(fields.Decode(c.text), c.decodes);
  }
}

}  // namespace
}  // namespace talvinor::config

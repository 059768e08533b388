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

}  // namespace
}  // namespace talvinor::config

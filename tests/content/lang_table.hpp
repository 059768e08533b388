#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "support/files.hpp"

namespace talvinor::test {

// Reads a language file of the made data as the game does: an array of [id, text] rows. Each
// row must be exactly such a pair, and no id may stand twice.
inline std::map<std::string, std::string> ReadLang(const std::string& file) {
  std::map<std::string, std::string> table;
  const nlohmann::json doc = nlohmann::json::parse(
      ReadFile(std::filesystem::path(TALVINOR_DATA_DIR) / "langs" / "en" / file), nullptr, false);
  EXPECT_TRUE(doc.is_array()) << file;
  if (!doc.is_array()) return table;
  for (const auto& row : doc) {
    const bool pair = row.is_array() && row.size() == 2 && row[0].is_string() && row[1].is_string();
    EXPECT_TRUE(pair) << file << ": " << row.dump();
    if (!pair) continue;
    EXPECT_EQ(table.count(row[0].get<std::string>()), 0u) << file << ": twice " << row[0];
    table[row[0].get<std::string>()] = row[1].get<std::string>();
  }
  return table;
}

}  // namespace talvinor::test

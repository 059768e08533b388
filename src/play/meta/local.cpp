/*
 * Empties or refills the save-name list of one "META" visit, taking the list from readSaveNames.
 */
#include "play/meta/local.hpp"

#include <utility>

namespace talvinor::meta {

void Local::Init() { savenames = {}; }

Error Local::getSaveNames() {
  savenames = {};
  auto names = readSaveNames();
  if (!names) return names.error();
  savenames = std::move(*names);
  return {};
}

}  // namespace talvinor::meta

/*
 * Creates an empty world context, loads zones from their files into its list, and empties both
 * lists on Clean so the location's objects go at once.
 */
#include "core/world/world.hpp"

#include <memory>

#include "core/low/low.hpp"
#include "core/world/scan.hpp"

namespace talvinor::world {

Context Init() { return Context{}; }

Result<ZoneRef> Context::LoadZone(const std::string& name) {
  const auto text = low::ReadFile("zones/" + name);
  if (!text) return std::unexpected(text.error());
  auto z = std::make_shared<Zone>(Zone{scanZone(*text)});
  zones.push_back(z);
  return z;
}

void Context::Clean() {
  pieces = {};
  zones = {};
}

}  // namespace talvinor::world

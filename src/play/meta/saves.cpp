#include "play/meta/saves.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "core/config/jsonfields.hpp"
#include "core/core.hpp"
#include "core/pack/pack.hpp"
#include "play/state/state.hpp"

namespace talvinor::meta {

namespace {
// An entry of "saves" read as a slot number: an optional sign, then decimal digits.
Result<std::int64_t> parseSlotNumber(const std::string& entry) {
  std::string_view text = entry;
  if (text.starts_with('+')) text.remove_prefix(1);
  std::string_view digits = text;
  if (!entry.starts_with('+') && digits.starts_with('-')) digits.remove_prefix(1);
  const bool decimal =
      !digits.empty() && std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; });
  if (!decimal) return Fail("Save entry \"" + entry + "\" is not a slot number");
  std::int64_t n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) {
    return Fail("Save entry \"" + entry + "\" is out of the range of slot numbers");
  }
  return n;
}

// The first line of a slot's "name" file, which must end with a newline and not be empty. Only
// the start of the file is read: a name longer than kMaxNameLength is kept cut to that length,
// since a listing that failed on it would end every later start of the game as well.
Result<std::string> readSlotName(const std::string& entry) {
  auto head = low::ReadHead(std::string(kSavesDir) + "/" + entry + "/name", kMaxNameLength + 1);
  if (!head) return std::unexpected(head.error());
  const std::size_t newline = head->find('\n');
  if (newline == 0) return Fail("Name of save " + entry + " is empty!");
  if (newline != std::string::npos) return head->substr(0, newline);
  if (head->size() <= kMaxNameLength) return Fail("EOF");
  head->resize(kMaxNameLength);
  return std::move(*head);
}

// A saved state is a JSON object of sixteen fields, a few hundred bytes in every save the game
// writes. 4 MB leaves room for any state edited by hand, while a few bytes of zlib stream that
// unfold into gigabytes end in an error instead of taking the machine's memory.
constexpr std::size_t kMaxStateBytes = std::size_t{4} << 20;
// No stream that unfolds into at most kMaxStateBytes comes near this.
constexpr std::size_t kMaxPackedStateBytes = 2 * kMaxStateBytes;

// The shortest decimal text of v that reads back as v: plain from 0.0001 up to 1000000,
// otherwise with an exponent of at least two digits.
std::string shortest(double v) {
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, v, std::chars_format::scientific);
  const std::string scientific(text, written.ptr);
  const std::size_t e = scientific.find('e');
  if (e == std::string::npos) return scientific;  // not a finite number
  int exponent = 0;
  const char* digits = scientific.data() + e + 1;
  const bool negative = *digits == '-';
  ++digits;  // the exponent's sign is always written
  std::from_chars(digits, scientific.data() + scientific.size(), exponent);
  if (negative) exponent = -exponent;
  if (exponent < -4 || exponent >= 6) return scientific;
  const auto fixed = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed);
  return std::string(text, fixed.ptr);
}
}  // namespace

std::string slotDir(std::int64_t n) { return std::string(kSavesDir) + "/" + std::to_string(n); }

Result<SaveNames> readSaveNames(const SlotDisk& disk) {
  const auto entries = listFolder(kSavesDir);
  if (!entries) return std::unexpected(entries.error());

  SaveNames names;
  for (const std::string& entry : *entries) {
    if (isUnfinishedSlot(entry)) {
      if (Error err = removeUnfinishedSlot(entry, disk)) return std::unexpected(err);
      continue;
    }
    const auto n = parseSlotNumber(entry);
    if (!n) return std::unexpected(n.error());
    if (Error err = recoverSlot(std::string(kSavesDir) + "/" + entry, disk))
      return std::unexpected(err);
    auto name = readSlotName(entry);
    if (!name) return std::unexpected(name.error());
    names[*n] = std::move(*name);
  }
  return names;
}

Result<std::string> encodePlaystate(const state::Playstate& ps) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  state::EachField(ps, [&](const char* key, const auto& field) { json[key] = field; });
  try {
    return json.dump();
  } catch (const nlohmann::ordered_json::exception& e) {  // a text that is not UTF-8
    return Fail(e.what());
  }
}

bool decodePlaystate(std::string_view json, state::Playstate& ps) {
  config::JsonFields fields(config::JsonFields::Nulls::Refuse);
  state::EachField(ps, [&](const char* key, auto& field) { fields.Bind(key, &field); });
  return fields.Decode(json);
}

std::string formatOrient(low::YawPitch orient) {
  return shortest(orient.yaw) + " " + shortest(orient.pitch);
}

Error writeSlot(std::int64_t n, const std::string& name, low::YawPitch orient,
                const state::Playstate& ps, const SlotDisk& disk) {
  const auto json = encodePlaystate(ps);
  if (!json) return json.error();
  const auto packed = pack::Pack(*json);
  if (!packed) return packed.error();

  // In the order of a save.
  const SlotFile files[] = {{"name", name + "\n", 0666},
                            {"orient", formatOrient(orient), 0666},
                            {"playstate.jzn", *packed, 0664}};
  return writeSlotFolder(slotDir(n), files, disk);
}

Result<low::YawPitch> readOrient(std::int64_t n) {
  const std::string path = slotDir(n) + "/orient";
  const auto text = low::ReadFile(path);
  if (!text) return std::unexpected(text.error());
  low::YawPitch orient;
  const bool read = std::sscanf(text->c_str(), "%lg %lg", &orient.yaw, &orient.pitch) == 2;
  // A view of infinite or undefined degrees cannot be shown: such a file is as unreadable.
  if (!read || !std::isfinite(orient.yaw) || !std::isfinite(orient.pitch)) {
    return Fail(path + ": not two numbers");
  }
  return orient;
}

Error readPlaystate(std::int64_t n, state::Playstate& ps) {
  const std::string path = slotDir(n) + "/playstate.jzn";
  const auto packed = low::ReadFile(path, kMaxPackedStateBytes);
  if (!packed) return packed.error();
  const auto json = pack::Unpack(*packed, kMaxStateBytes);
  if (!json) return json.error();
  if (!decodePlaystate(*json, ps)) return Error(path + ": not a saved game state");
  return {};
}

Error doSave(core::Context& ctx, state::States& st, std::int64_t n, const std::string& name) {
  const auto [yaw, pitch] = ctx.Orient();
  return writeSlot(n, name, {yaw, pitch}, st.Playstate);
}

Error doLoad(core::Context& ctx, state::States& st, std::int64_t n) {
  // A save of this visit that was committed but not moved in yet is completed first.
  if (Error err = recoverSlot(slotDir(n), SlotDisk{})) return err;
  const auto orient = readOrient(n);
  if (!orient) return orient.error();
  // Read whole before anything of the running game is replaced.
  state::Playstate loaded;
  loaded.Begin();
  if (Error err = readPlaystate(n, loaded)) return err;
  ctx.SetOrient(orient->yaw, orient->pitch);
  st.Playstate = std::move(loaded);
  st.Playstate.NextLoc = st.Playstate.PrevLoc;
  return {};
}

}  // namespace talvinor::meta

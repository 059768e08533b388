#include "play/meta/saves.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>
#include <vector>

#include "core/config/jsonfields.hpp"
#include "core/core.hpp"
#include "core/pack/pack.hpp"
#include "play/state/state.hpp"

namespace talvinor::meta {

namespace {
constexpr const char* kSavesDir = "saves";

std::string osMessage() { return std::generic_category().message(errno); }

// Calls f(key, field) for every field of the progress, in the order a save writes them.
template <class PS, class F>
void eachField(PS& ps, F f) {
  f("Begun", ps.Begun);
  f("PrevLoc", ps.PrevLoc);
  f("Loc", ps.Loc);
  f("NextLoc", ps.NextLoc);
  f("Terminate", ps.Terminate);
  f("Items", ps.Items);
  f("CaveVisited", ps.CaveVisited);
  f("FloraTalked", ps.FloraTalked);
  f("FloraGaveTask", ps.FloraGaveTask);
  f("FloraGaveGift", ps.FloraGaveGift);
  f("WimpfenVisited", ps.WimpfenVisited);
  f("TroopTakenDraw", ps.TroopTakenDraw);
  f("RoomVisited", ps.RoomVisited);
  f("DoorOpened", ps.DoorOpened);
  f("RoofVisited", ps.RoofVisited);
  f("WellUsed", ps.WellUsed);
}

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

// A slot file is first written whole beside itself under this suffix, then renamed over it.
constexpr const char* kTempSuffix = ".tmp";

Error writeAll(int fd, const std::string& path, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return Error("write " + path + ": " + osMessage());
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return {};
}

// Writes path + kTempSuffix and flushes it to disk. It gets the mode path would get if it were
// created or truncated in place: the given mode less the umask for a new file, the old file's
// mode for an existing one. On failure nothing is left behind.
Error stageFile(const std::string& path, std::string_view bytes, mode_t mode) {
  const std::string temp = path + kTempSuffix;
  ::unlink(temp.c_str());  // left over from a save that was cut off
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return Error("open " + temp + ": " + osMessage());
  Error err;
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) {
    err = Error("chmod " + temp + ": " + osMessage());
  }
  if (!err) err = writeAll(fd, temp, bytes);
  if (!err && ::fsync(fd) != 0) err = Error("fsync " + temp + ": " + osMessage());
  if (::close(fd) != 0 && !err) err = Error("close " + temp + ": " + osMessage());
  if (err) ::unlink(temp.c_str());
  return err;
}

// Makes the renames in the folder last on disk.
Error syncFolder(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Error("open " + dir + ": " + osMessage());
  Error err;
  if (::fsync(fd) != 0) err = Error("fsync " + dir + ": " + osMessage());
  ::close(fd);
  return err;
}

Error ensureFolder(const std::string& dir) {
  struct stat info {};
  if (::stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return {};
  if (::mkdir(dir.c_str(), 0777) != 0) return Error("mkdir " + dir + ": " + osMessage());
  return {};
}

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

Result<SaveNames> readSaveNames() {
  std::vector<std::string> entries;
  std::error_code ec;
  std::filesystem::directory_iterator it(kSavesDir, ec);
  if (ec) return Fail(std::string("open ") + kSavesDir + ": " + ec.message());
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (ec) return Fail(std::string("read ") + kSavesDir + ": " + ec.message());
    entries.push_back(it->path().filename().string());
  }
  if (ec) return Fail(std::string("read ") + kSavesDir + ": " + ec.message());

  SaveNames names;
  for (const std::string& entry : entries) {
    const auto n = parseSlotNumber(entry);
    if (!n) return std::unexpected(n.error());
    auto name = readSlotName(entry);
    if (!name) return std::unexpected(name.error());
    names[*n] = std::move(*name);
  }
  return names;
}

Result<std::string> encodePlaystate(const state::Playstate& ps) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  eachField(ps, [&](const char* key, const auto& field) { json[key] = field; });
  try {
    return json.dump();
  } catch (const nlohmann::ordered_json::exception& e) {  // a text that is not UTF-8
    return Fail(e.what());
  }
}

bool decodePlaystate(std::string_view json, state::Playstate& ps) {
  config::JsonFields fields(config::JsonFields::Nulls::Refuse);
  eachField(ps, [&](const char* key, auto& field) { fields.Bind(key, &field); });
  return fields.Decode(json);
}

std::string formatOrient(low::YawPitch orient) {
  return shortest(orient.yaw) + " " + shortest(orient.pitch);
}

Error writeSlot(std::int64_t n, const std::string& name, low::YawPitch orient,
                const state::Playstate& ps) {
  const auto json = encodePlaystate(ps);
  if (!json) return json.error();
  const auto packed = pack::Pack(*json);
  if (!packed) return packed.error();

  const std::string dir = slotDir(n);
  if (Error err = ensureFolder(dir)) return err;
  struct SlotFile {
    std::string path;
    std::string bytes;
    mode_t mode;
  };
  // In the order of a save; the name, which the listing shows, is renamed into place last.
  const SlotFile files[] = {{dir + "/name", name + "\n", 0666},
                            {dir + "/orient", formatOrient(orient), 0666},
                            {dir + "/playstate.jzn", *packed, 0664}};
  // Until every new file is whole on disk, the old save stays as it was.
  for (std::size_t i = 0; i < std::size(files); ++i) {
    if (Error err = stageFile(files[i].path, files[i].bytes, files[i].mode)) {
      for (std::size_t done = 0; done < i; ++done) {
        ::unlink((files[done].path + kTempSuffix).c_str());
      }
      return err;
    }
  }
  for (auto file = std::rbegin(files); file != std::rend(files); ++file) {
    const std::string temp = file->path + kTempSuffix;
    if (::rename(temp.c_str(), file->path.c_str()) != 0) {
      return Error("rename " + temp + ": " + osMessage());
    }
  }
  return syncFolder(dir);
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

#include "play/meta/slotwrite.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace talvinor::meta {

int SlotDisk::Open(const char* path, int flags, mode_t mode) const {
  return ::open(path, flags, mode);
}
ssize_t SlotDisk::Write(int fd, const void* bytes, std::size_t size) const {
  return ::write(fd, bytes, size);
}
int SlotDisk::Chmod(int fd, mode_t mode) const { return ::fchmod(fd, mode); }
int SlotDisk::Sync(int fd) const { return ::fsync(fd); }
int SlotDisk::Close(int fd) const { return ::close(fd); }
int SlotDisk::MakeFolder(const char* path, mode_t mode) const { return ::mkdir(path, mode); }
int SlotDisk::Rename(const char* from, const char* to) const { return ::rename(from, to); }
int SlotDisk::RemoveAll(const char* path) const {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  if (!ec) return 0;
  errno = ec.value();
  return -1;
}

namespace {

// The name of a new slot's folder while it is built: ".saving-" and the slot's folder name.
constexpr std::string_view kUnfinishedPrefix = ".saving-";

// The failed call, its path and the system's text for errno.
Error osError(std::string_view call, std::string_view path) {
  return Error(std::string(call) + " " + std::string(path) + ": " +
               std::generic_category().message(errno));
}

// The permission bits of path, or none when nothing is there.
std::optional<mode_t> modeOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return info.st_mode & 07777;
}

// "saves/.saving-4" for "saves/4".
std::string unfinishedPath(const std::string& dir) {
  const std::size_t slash = dir.rfind('/');
  return dir.substr(0, slash + 1) + std::string(kUnfinishedPrefix) + dir.substr(slash + 1);
}

// Flushes a file, or a folder's entries. A file system that cannot flush (it says EINVAL) keeps
// the data as the plain way of writing it would, which is no failure.
Error flush(int fd, const std::string& path, const SlotDisk& disk) {
  if (disk.Sync(fd) == 0 || errno == EINVAL) return {};
  return osError("fsync", path);
}

Error flushFolder(const std::string& path, const SlotDisk& disk) {
  const int fd = disk.Open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return osError("open", path);
  Error err = flush(fd, path, disk);
  if (disk.Close(fd) != 0 && !err) err = osError("close", path);
  return err;
}

Error writeAll(int fd, const std::string& path, std::string_view bytes, const SlotDisk& disk) {
  while (!bytes.empty()) {
    const ssize_t put = disk.Write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return osError("write", path);
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return {};
}

// Opens path with the flags, gives it the mode keep when there is one, writes the bytes, flushes
// and closes it; the file is closed on every path.
Error writeFile(const std::string& path, int flags, const SlotFile& file,
                std::optional<mode_t> keep, const SlotDisk& disk) {
  const int fd = disk.Open(path.c_str(), flags | O_WRONLY | O_CLOEXEC, file.mode);
  if (fd < 0) return osError("open", path);
  Error err;
  if (keep && disk.Chmod(fd, *keep) != 0) err = osError("chmod", path);
  if (!err) err = writeAll(fd, path, file.bytes, disk);
  if (!err) err = flush(fd, path, disk);
  if (disk.Close(fd) != 0 && !err) err = osError("close", path);
  return err;
}

// Writes the files into the new folder staging, each with the mode of its namesake in the slot's
// folder dir where there is one, and flushes them and the folder.
Error fill(const std::string& staging, const std::string& dir, std::span<const SlotFile> files,
           const SlotDisk& disk) {
  for (const SlotFile& file : files) {
    const std::string path = staging + "/" + file.name;
    if (Error err = writeFile(path, O_CREAT | O_EXCL, file, modeOf(dir + "/" + file.name), disk))
      return err;
  }
  return flushFolder(staging, disk);
}

// Moves the files of a committed save over the slot's own. Run again after a cut, it moves what
// is still there.
Error moveIn(const std::string& dir, const SlotDisk& disk) {
  const std::string committed = dir + "/" + kCommitted;
  // The commit reaches the disk before any old file is replaced.
  if (Error err = flushFolder(dir, disk)) return err;
  const auto names = listFolder(committed);
  if (!names) return names.error();
  for (const std::string& name : *names) {
    const std::string from = committed + "/" + name;
    const std::string to = dir + "/" + name;
    if (disk.Rename(from.c_str(), to.c_str()) != 0) return osError("rename", from + " to " + to);
  }
  return flushFolder(dir, disk);
}

// Fills the new folder staging (see fill) and renames it to committed, which makes the save take
// effect. On failure nothing of it stays.
Error fillAndCommit(const std::string& staging, const std::string& committed,
                    const std::string& dir, std::span<const SlotFile> files,
                    const SlotDisk& disk) {
  Error err = fill(staging, dir, files, disk);
  if (!err && disk.Rename(staging.c_str(), committed.c_str()) != 0) {
    err = osError("rename", staging + " to " + committed);
  }
  if (err) (void)disk.RemoveAll(staging.c_str());
  return err;
}

Error makeSlot(const std::string& dir, std::span<const SlotFile> files, const SlotDisk& disk) {
  // A folder of this name that a cut left is gone: every start lists the slots first.
  const std::string staging = unfinishedPath(dir);
  if (disk.MakeFolder(staging.c_str(), 0777) != 0) return osError("mkdir", staging);
  if (Error err = fillAndCommit(staging, dir, dir, files, disk)) return err;
  // The slot is there; this only makes it last.
  (void)flushFolder(dir.substr(0, dir.rfind('/')), disk);
  return {};
}

// The plain way, for a slot folder that lets the game make no entry in it.
Error writeInPlace(const std::string& dir, std::span<const SlotFile> files,
                   const SlotDisk& disk) {
  for (const SlotFile& file : files) {
    if (Error err = writeFile(dir + "/" + file.name, O_CREAT | O_TRUNC, file, std::nullopt, disk))
      return err;
  }
  return {};
}

Error replaceFiles(const std::string& dir, std::span<const SlotFile> files,
                   const SlotDisk& disk) {
  if (Error err = recoverSlot(dir, disk)) return err;
  const std::string staging = dir + "/" + kStaging;
  if (disk.MakeFolder(staging.c_str(), 0777) != 0) {
    if (errno == EACCES || errno == EPERM) return writeInPlace(dir, files, disk);
    return osError("mkdir", staging);
  }
  if (Error err = fillAndCommit(staging, dir + "/" + kCommitted, dir, files, disk)) return err;
  // The save is committed. Where moving it in fails, the next reading of the slot completes it.
  (void)recoverSlot(dir, disk);
  return {};
}

}  // namespace

Error writeSlotFolder(const std::string& dir, std::span<const SlotFile> files,
                      const SlotDisk& disk) {
  struct stat slot {};
  if (::stat(dir.c_str(), &slot) != 0) {
    if (errno != ENOENT) return osError("stat", dir);
    return makeSlot(dir, files, disk);
  }
  if (!S_ISDIR(slot.st_mode)) return Error(dir + ": " + std::generic_category().message(ENOTDIR));
  return replaceFiles(dir, files, disk);
}

Error recoverSlot(const std::string& dir, const SlotDisk& disk) {
  for (const char* name : {kCommitted, kStaging}) {
    const std::string path = dir + "/" + name;
    struct stat info {};
    // Nothing there, or no way to tell: what reads or writes the slot next meets the cause.
    if (::lstat(path.c_str(), &info) != 0) continue;
    if (name == kCommitted && S_ISDIR(info.st_mode)) {
      if (Error err = moveIn(dir, disk)) return err;
    }
    if (disk.RemoveAll(path.c_str()) != 0) return osError("remove", path);
  }
  return {};
}

Result<std::vector<std::string>> listFolder(const std::string& path) {
  DIR* folder = ::opendir(path.c_str());
  if (folder == nullptr) return std::unexpected(osError("open", path));
  std::vector<std::string> names;
  Error err;
  for (;;) {
    errno = 0;  // readdir tells its end from a failure only by errno
    const dirent* entry = ::readdir(folder);
    if (entry == nullptr) {
      if (errno != 0) err = osError("read", path);
      break;
    }
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(folder);
  if (err) return std::unexpected(err);
  return names;
}

bool isUnfinishedSlot(std::string_view entry) {
  if (!entry.starts_with(kUnfinishedPrefix)) return false;
  const std::string_view folder = entry.substr(kUnfinishedPrefix.size());
  std::int64_t n = 0;
  const auto [end, ec] = std::from_chars(folder.data(), folder.data() + folder.size(), n);
  // Only the slot's folder name as a save writes it: no sign but "-", no leading zero.
  return ec == std::errc() && end == folder.data() + folder.size() &&
         std::to_string(n) == folder;
}

Error removeUnfinishedSlot(std::string_view entry, const SlotDisk& disk) {
  const std::string path = std::string(kSavesDir) + "/" + std::string(entry);
  if (disk.RemoveAll(path.c_str()) != 0) return osError("remove", path);
  return {};
}

}  // namespace talvinor::meta

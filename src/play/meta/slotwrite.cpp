#include "play/meta/slotwrite.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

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
int SlotDisk::Link(const char* from, const char* to) const {
  return ::linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}
int SlotDisk::Rename(const char* from, const char* to, unsigned flags) const {
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, flags);
}
int SlotDisk::RemoveAll(const char* path) const {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  if (!ec) return 0;
  errno = ec.value();
  return -1;
}

namespace {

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

Error removeLeftovers(const SlotDisk& disk) {
  for (const char* leftover : {kStaging, kReplaced}) {
    if (disk.RemoveAll(leftover) != 0) return osError("remove", leftover);
  }
  return {};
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

// Writes the file into the staging folder and flushes it, with the mode of the slot's own file
// of that name when there is one.
Error stageFile(const std::string& dir, const SlotFile& file, const SlotDisk& disk) {
  const std::string path = std::string(kStaging) + "/" + file.name;
  const int fd = disk.Open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, file.mode);
  if (fd < 0) return osError("open", path);
  Error err;
  if (const auto old = modeOf(dir + "/" + file.name); old && disk.Chmod(fd, *old) != 0) {
    err = osError("chmod", path);
  }
  if (!err) err = writeAll(fd, path, file.bytes, disk);
  if (!err && disk.Sync(fd) != 0) err = osError("fsync", path);
  if (disk.Close(fd) != 0 && !err) err = osError("close", path);
  return err;
}

// Links every entry of the slot's folder that a save does not write into the staging folder,
// so that the new folder keeps them.
Error linkOthers(const std::string& dir, std::span<const SlotFile> files, const SlotDisk& disk) {
  DIR* folder = ::opendir(dir.c_str());
  if (folder == nullptr) return osError("open", dir);
  Error err;
  for (;;) {
    errno = 0;  // readdir tells its end from a failure only by errno
    const dirent* entry = ::readdir(folder);
    if (entry == nullptr) {
      if (errno != 0) err = osError("read", dir);
      break;
    }
    const std::string_view name = entry->d_name;
    const bool written =
        std::ranges::any_of(files, [&](const SlotFile& f) { return name == f.name; });
    if (name == "." || name == ".." || written) continue;
    const std::string from = dir + "/" + entry->d_name;
    const std::string to = std::string(kStaging) + "/" + entry->d_name;
    if (disk.Link(from.c_str(), to.c_str()) != 0) {
      err = osError("link", from);
      break;
    }
  }
  ::closedir(folder);
  return err;
}

// Fills the staging folder with the slot's new content and flushes it, folder included.
Error stage(const std::string& dir, std::optional<mode_t> folderMode,
            std::span<const SlotFile> files, const SlotDisk& disk) {
  if (disk.MakeFolder(kStaging, 0777) != 0) return osError("mkdir", kStaging);
  const int fd = disk.Open(kStaging, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return osError("open", kStaging);
  Error err;
  if (folderMode) {
    if (disk.Chmod(fd, *folderMode) != 0) err = osError("chmod", kStaging);
    if (!err) err = linkOthers(dir, files, disk);
  }
  for (const SlotFile& file : files) {
    if (!err) err = stageFile(dir, file, disk);
  }
  if (!err && disk.Sync(fd) != 0) err = osError("fsync", kStaging);
  if (disk.Close(fd) != 0 && !err) err = osError("close", kStaging);
  return err;
}

Error renameFolder(const char* from, const std::string& to, unsigned flags, const SlotDisk& disk) {
  if (disk.Rename(from, to.c_str(), flags) == 0) return {};
  return osError("rename", std::string(from) + " to " + to);
}

// Puts the staging folder in the slot's place, in one step where the file system can.
Error swapIn(const std::string& dir, bool slotExists, const SlotDisk& disk) {
  if (!slotExists) return renameFolder(kStaging, dir, 0, disk);
  if (disk.Rename(kStaging, dir.c_str(), RENAME_EXCHANGE) == 0) return {};
  if (errno != EINVAL) return osError("exchange", std::string(kStaging) + " with " + dir);
  // The file system cannot exchange folders: for the moment between these two renames the
  // slot is missing, never mixed.
  if (Error err = renameFolder(dir.c_str(), kReplaced, 0, disk)) return err;
  Error err = renameFolder(kStaging, dir, 0, disk);
  if (err) (void)disk.Rename(kReplaced, dir.c_str(), 0);
  return err;
}

void syncFolder(const char* path, const SlotDisk& disk) {
  const int fd = disk.Open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return;
  (void)disk.Sync(fd);
  (void)disk.Close(fd);
}

}  // namespace

Error writeSlotFolder(const std::string& dir, std::span<const SlotFile> files,
                      const SlotDisk& disk) {
  struct stat slot {};
  const bool slotExists = ::stat(dir.c_str(), &slot) == 0;
  if (!slotExists && errno != ENOENT) return osError("stat", dir);
  if (slotExists && !S_ISDIR(slot.st_mode)) {
    return Error(dir + ": " + std::generic_category().message(ENOTDIR));
  }
  if (Error err = removeLeftovers(disk)) return err;

  const auto folderMode = slotExists ? std::optional<mode_t>(slot.st_mode & 07777) : std::nullopt;
  Error err = stage(dir, folderMode, files, disk);
  if (!err) err = swapIn(dir, slotExists, disk);
  if (err) {
    (void)disk.RemoveAll(kStaging);
    return err;
  }
  // The new save is in place. What follows makes that last on disk and removes the old folder;
  // when any of it fails, the next save finds the leftovers and removes them.
  syncFolder(kSavesDir, disk);
  (void)removeLeftovers(disk);
  syncFolder(kSavesParent, disk);
  return {};
}

}  // namespace talvinor::meta

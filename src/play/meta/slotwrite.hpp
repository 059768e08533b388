#pragma once

#include <sys/types.h>

#include <cstddef>
#include <span>
#include <string>

#include "core/error.hpp"

// Writing a slot folder so that whatever cuts a save off (a full disk, an I/O error, the process
// killed), the slot holds either its old save whole or the new one whole. The new folder is built
// and flushed to disk beside "saves" (under the name kStaging, on the same file system as the
// slots even when "saves" is a link), then exchanged with the slot's folder in one step.
namespace talvinor::meta {

// The folder of the slots, in the working directory; it may be a link to a folder elsewhere.
inline constexpr const char* kSavesDir = "saves";
// The folder that holds the real "saves": ".." of a link is that of the folder it leads to.
inline constexpr const char* kSavesParent = "saves/..";
// Where the new folder of a slot is built; after the exchange it holds the old one until that is
// removed. A save cut off leaves it behind, and the next save removes it first.
inline constexpr const char* kStaging = "saves/../.saves-staging";
// Where a file system that cannot exchange two folders has the old one moved first.
inline constexpr const char* kReplaced = "saves/../.saves-replaced";

// The file-system calls a slot is written with, each doing what the system call of its name
// does. The game uses this class as it is; a test overrides the calls to make any one of them
// fail or to cut the save off before it.
class SlotDisk {
 public:
  virtual ~SlotDisk() = default;
  virtual int Open(const char* path, int flags, mode_t mode) const;
  virtual ssize_t Write(int fd, const void* bytes, std::size_t size) const;
  virtual int Chmod(int fd, mode_t mode) const;
  virtual int Sync(int fd) const;
  virtual int Close(int fd) const;
  virtual int MakeFolder(const char* path, mode_t mode) const;
  virtual int Link(const char* from, const char* to) const;
  // renameat2 with these flags (0, or RENAME_EXCHANGE).
  virtual int Rename(const char* from, const char* to, unsigned flags) const;
  // Removes the path with everything below it; nothing there is no failure. -1 and errno when
  // something could not be removed.
  virtual int RemoveAll(const char* path) const;
};

// One file of a slot: its name in the folder, its bytes, and the mode it is created with (less
// the umask) when the slot had no such file yet.
struct SlotFile {
  const char* name;
  std::string bytes;
  mode_t mode;
};

// Makes the folder dir (a slot under "saves") hold these files. A new folder gets the mode 0777
// less the umask; a folder that is there already keeps its mode and its other entries, and each
// of its files that is written anew keeps its mode. On failure dir is as it was. Once the new
// folder is in place the save is complete: a failure to flush or tidy after that is not one.
[[nodiscard]] Error writeSlotFolder(const std::string& dir, std::span<const SlotFile> files,
                                    const SlotDisk& disk);

}  // namespace talvinor::meta

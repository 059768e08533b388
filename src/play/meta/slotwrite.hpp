#pragma once

#include <sys/types.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.hpp"

// Writing a slot's folder so that whatever cuts a save off (a full disk, an I/O error, the process
// killed), the slot holds either its old save whole or the new one whole, on any file system and
// with no more rights than writing the slot's files needs.
//
// Everything is built inside "saves" itself, on the slots' own file system and under their own
// permissions, and a save takes effect in one rename (its commit):
// - a new slot n is built as the folder "saves/.saving-<n>", then renamed to "saves/<n>";
// - an existing slot gets its new files in its folder's ".saving", which is renamed to ".saved"
//   once whole; the files are then moved out of ".saved" over the old ones.
// What a cut leaves behind is put right by recoverSlot before the slot is next read or written:
// a ".saved" is moved in (the save it holds was complete), a ".saving" is removed, and so is a
// "saves/.saving-<n>" (it never held the only copy of anything). A slot whose folder lets the game
// make no entry in it is written the plain way, each file truncated and written in place.
namespace talvinor::meta {

// The folder of the slots, in the working directory; it may be a link to a folder elsewhere.
inline constexpr const char* kSavesDir = "saves";
// Inside a slot's folder: the next save while it is written, and once it is whole.
inline constexpr const char* kStaging = ".saving";
inline constexpr const char* kCommitted = ".saved";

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
  virtual int Rename(const char* from, const char* to) const;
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
// of its files that is written anew keeps its mode. On failure dir holds its old save. Once the
// new save is committed the save is complete: a failure to flush or tidy after that is not one.
[[nodiscard]] Error writeSlotFolder(const std::string& dir, std::span<const SlotFile> files,
                                    const SlotDisk& disk);

// Puts right what a cut-off save left in the slot folder dir: completes a committed save, removes
// an unfinished one. Nothing to do is no failure.
[[nodiscard]] Error recoverSlot(const std::string& dir, const SlotDisk& disk);

// The names of a folder's entries, in the order the file system gives them, "." and ".." left out.
[[nodiscard]] Result<std::vector<std::string>> listFolder(const std::string& path);

// Whether an entry of "saves" is a new slot that a cut-off save left unfinished.
[[nodiscard]] bool isUnfinishedSlot(std::string_view entry);
// Removes such an entry.
[[nodiscard]] Error removeUnfinishedSlot(std::string_view entry, const SlotDisk& disk);

}  // namespace talvinor::meta

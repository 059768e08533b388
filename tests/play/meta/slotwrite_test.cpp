#include "play/meta/slotwrite.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "play/meta/saves.hpp"
#include "play/state/playstate.hpp"
#include "support/files.hpp"
#include "support/temp_dir.hpp"

namespace talvinor {
namespace {

namespace fs = std::filesystem;

// The slot every case saves into, and another one that is there all along.
constexpr std::int64_t kSlot = 4;
constexpr const char* kSlotDir = "saves/4";
constexpr std::int64_t kOtherSlot = 7;

enum class Cut { Fail, Kill };

// One call of a save or a listing to the disk.
struct Call {
  std::string op;  // the SlotDisk operation
  std::string path;
  std::string to;  // a rename's new name
};

// The system's own calls, noted one by one, except that the call numbered `cutAt` (from 0; -1:
// none) fails with EIO or kills the process before it is made. A file system that cannot flush a
// folder says EINVAL when asked to. A flush is noted but does not wait for the disk: nothing a
// test looks at depends on it, and the waits would be most of the test's time.
class TestDisk : public meta::SlotDisk {
 public:
  explicit TestDisk(int cutAt = -1, Cut how = Cut::Fail, bool flushesFolders = true)
      : cutAt_(cutAt), how_(how), flushesFolders_(flushesFolders) {}

  // Whether the cut was reached.
  bool Reached() const { return static_cast<int>(calls_.size()) > cutAt_ && cutAt_ >= 0; }
  const std::vector<Call>& Calls() const { return calls_; }

  int Open(const char* path, int flags, mode_t mode) const override {
    if (cut("open", path)) return -1;
    const int fd = SlotDisk::Open(path, flags, mode);
    if (fd >= 0) paths_[fd] = path;
    return fd;
  }
  ssize_t Write(int fd, const void* bytes, std::size_t size) const override {
    return cut("write", paths_[fd]) ? -1 : SlotDisk::Write(fd, bytes, size);
  }
  int Chmod(int fd, mode_t mode) const override {
    return cut("chmod", paths_[fd]) ? -1 : SlotDisk::Chmod(fd, mode);
  }
  int Sync(int fd) const override {
    if (cut("fsync", paths_[fd])) return -1;
    if (!flushesFolders_ && fs::is_directory(paths_[fd])) {
      errno = EINVAL;
      return -1;
    }
    return 0;
  }
  int Close(int fd) const override {
    const bool failed = cut("close", paths_[fd]);
    paths_.erase(fd);
    const int closed = SlotDisk::Close(fd);  // as the system does when its close reports an error
    return failed ? -1 : closed;
  }
  int MakeFolder(const char* path, mode_t mode) const override {
    return cut("mkdir", path) ? -1 : SlotDisk::MakeFolder(path, mode);
  }
  int Rename(const char* from, const char* to) const override {
    return cut("rename", from, to) ? -1 : SlotDisk::Rename(from, to);
  }
  int RemoveAll(const char* path) const override {
    return cut("remove", path) ? -1 : SlotDisk::RemoveAll(path);
  }

 private:
  bool cut(std::string op, std::string path, std::string to = "") const {
    const bool now = static_cast<int>(calls_.size()) == cutAt_;
    calls_.push_back({std::move(op), std::move(path), std::move(to)});
    if (!now) return false;
    if (how_ == Cut::Kill) ::kill(::getpid(), SIGKILL);
    errno = EIO;
    return true;
  }

  int cutAt_;
  Cut how_;
  bool flushesFolders_;
  mutable std::vector<Call> calls_;
  mutable std::map<int, std::string> paths_;
};

// The step of a save that makes it take effect: the rename of the new slot's folder into the
// slot's place, or of an existing slot's staged files to their committed name.
int commitStep(const std::vector<Call>& calls) {
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].op == "rename" &&
        (calls[i].to == kSlotDir || calls[i].to == std::string(kSlotDir) + "/.saved"))
      return static_cast<int>(i);
  }
  return -1;
}

// A slot as the game reads it back: listed name, view and progress (as its JSON text).
struct Loaded {
  std::string name;
  double yaw = 0, pitch = 0;
  std::string progress;
  bool operator==(const Loaded&) const = default;
};
void PrintTo(const Loaded& slot, std::ostream* os) {
  *os << '"' << slot.name << "\" at " << slot.yaw << " " << slot.pitch << ": " << slot.progress;
}

std::optional<Loaded> load(std::int64_t n, const std::string& name) {
  const auto orient = meta::readOrient(n);
  state::Playstate ps;
  if (!orient || meta::readPlaystate(n, ps)) return std::nullopt;
  const auto json = meta::encodePlaystate(ps);
  if (!json) return std::nullopt;
  return Loaded{name, orient->yaw, orient->pitch, *json};
}

state::Playstate progress(const char* loc, bool floraTalked) {
  state::Playstate ps;
  ps.Begin();
  ps.Begun = true;
  ps.PrevLoc = loc;
  ps.Loc = "META";
  ps.FloraTalked = floraTalked;
  return ps;
}

struct Save {
  const char* name;
  low::YawPitch orient;
  state::Playstate ps;
  Error To(std::int64_t n, const meta::SlotDisk& disk = meta::SlotDisk{}) const {
    return meta::writeSlot(n, name, orient, ps, disk);
  }
};
const Save kOld{"old", {150, -30}, progress("cave", false)};
const Save kNew{"new", {-12.5, 3.25}, progress("wimpfen", true)};
const Save kOther{"other", {0, 0}, progress("toweroom", true)};
const Save kLater{"later", {90, 10}, progress("toweroof", true)};

// Every listed slot as the game loads it. Fails the test when the listing fails or a listed slot
// does not load.
std::map<std::int64_t, Loaded> slots() {
  const auto names = meta::readSaveNames();
  EXPECT_TRUE(names) << names.error().Message();
  std::map<std::int64_t, Loaded> loaded;
  if (!names) return loaded;
  for (const auto& [n, name] : *names) {
    const auto slot = load(n, name);
    EXPECT_TRUE(slot) << "slot " << n << " does not load";
    if (slot) loaded[n] = *slot;
  }
  return loaded;
}

// The slot's save after a save into another slot: what the only other save was.
std::optional<Loaded> slotOf(const std::map<std::int64_t, Loaded>& all, std::int64_t n) {
  const auto it = all.find(n);
  return it == all.end() ? std::nullopt : std::optional<Loaded>(it->second);
}

// What the game made inside "saves" and the slot for its own use and left there.
std::vector<std::string> leftovers() {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator("saves")) {
    if (entry.path().filename().string().starts_with(".saving") ||
        entry.path().filename() == ".saved")
      found.push_back(entry.path().string());
  }
  return found;
}

int openDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& fd : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

// Runs the job cut off at step `step` of its disk, in a child process when the cut kills it.
// Returns whether the cut was reached and, when the job returned, whether it failed.
struct Outcome {
  bool reached = false;
  std::optional<bool> failed;
};
Outcome runCut(int step, Cut how, const std::function<bool(const meta::SlotDisk&)>& job) {
  Outcome outcome;
  if (how == Cut::Fail) {
    const int before = openDescriptors();
    const TestDisk disk(step, how);
    outcome.failed = job(disk);
    outcome.reached = disk.Reached();
    EXPECT_EQ(openDescriptors(), before) << "a file or folder left open";
    return outcome;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    const TestDisk disk(step, how);
    ::_exit(job(disk) ? 1 : 0);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  outcome.reached = WIFSIGNALED(status);
  if (outcome.reached) {
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
  } else {
    outcome.failed = WEXITSTATUS(status) != 0;
  }
  return outcome;
}

enum class Left { Old, New, None };

// A save cut off at every one of its steps in turn, by an error or by the death of the process,
// into a new slot and over an existing one that holds a file and a folder of the player's. Up to
// its commit a cut leaves the old save (or no slot, where it was new) and a failing step is
// reported; after it, the save is complete and reported as done. Then another slot is saved, and
// the game starts anew: its listing, itself cut off at every step until one runs through, puts
// right what the cut left. Every slot then lists and loads, never a mix of two saves, the slot's
// own file, folder and modes kept, nothing of the game's left behind.
TEST(SlotWrite, ASaveCutOffAtAnyStepLeavesTheOldOrTheNewSave) {
  std::optional<Loaded> old, fresh, later;
  {
    const test::TempDir dir;
    const test::ScopedChdir inDir(dir.Path());
    fs::create_directory("saves");
    for (const auto& [save, slot] :
         {std::pair{&kOld, &old}, {&kNew, &fresh}, {&kLater, &later}}) {
      ASSERT_FALSE(save->To(kSlot));
      *slot = slotOf(slots(), kSlot);
      ASSERT_TRUE(*slot);
    }
  }

  for (const bool slotExists : {false, true}) {
    const std::string what = slotExists ? "existing slot" : "new slot";
    // A working folder with "saves", slot 7, and slot 4's old save when the case wants one.
    auto prepare = [&](const test::TempDir& dir) {
      fs::create_directory(dir.Path() / "saves");
      ASSERT_FALSE(kOther.To(kOtherSlot));
      if (!slotExists) return;
      ASSERT_FALSE(kOld.To(kSlot));
      dir.Write(fs::path(kSlotDir) / "notes", "mine");
      dir.Write(fs::path(kSlotDir) / "pictures/first.png", "png");
      fs::permissions(kSlotDir, fs::perms(0750));
      fs::permissions(fs::path(kSlotDir) / "name", fs::perms(0600));
    };
    int commit = -1;
    {
      const test::TempDir dir;
      const test::ScopedChdir inDir(dir.Path());
      prepare(dir);
      const TestDisk disk;
      ASSERT_FALSE(kNew.To(kSlot, disk));
      commit = commitStep(disk.Calls());
      ASSERT_GE(commit, 10) << what;
    }

    for (const Cut how : {Cut::Fail, Cut::Kill}) {
      for (int step = 0;; ++step) {
        SCOPED_TRACE(what + (how == Cut::Kill ? ", killed" : ", failing") + " at step " +
                     std::to_string(step) + " of which " + std::to_string(commit) + " commits");
        const test::TempDir dir;
        const test::ScopedChdir inDir(dir.Path());
        prepare(dir);

        const Outcome save =
            runCut(step, how, [](const meta::SlotDisk& disk) { return !!kNew.To(kSlot, disk); });
        if (save.reached && save.failed) {
          EXPECT_EQ(*save.failed, step <= commit) << "the save's report";
          if (*save.failed) {
            EXPECT_EQ(leftovers(), std::vector<std::string>{}) << "after the failed save";
          }
        }
        ASSERT_FALSE(kLater.To(kOtherSlot)) << "the save into another slot";
        for (int listStep = 0;; ++listStep) {
          SCOPED_TRACE("the next start's listing cut at step " + std::to_string(listStep));
          if (!runCut(listStep, how, [](const meta::SlotDisk& disk) {
                 return !meta::readSaveNames(disk);
               }).reached)
            break;
        }

        const Left want = step > commit ? Left::New : slotExists ? Left::Old : Left::None;
        const std::optional<Loaded> wanted =
            want == Left::Old ? old : want == Left::New ? fresh : std::nullopt;
        const auto all = slots();
        EXPECT_EQ(slotOf(all, kSlot), wanted);
        EXPECT_EQ(slotOf(all, kOtherSlot), later);
        EXPECT_EQ(leftovers(), std::vector<std::string>{});
        if (slotExists) {
          EXPECT_EQ(test::ReadFile(fs::path(kSlotDir) / "notes"), "mine");
          EXPECT_EQ(test::ReadFile(fs::path(kSlotDir) / "pictures/first.png"), "png");
          EXPECT_EQ(fs::status(kSlotDir).permissions(), fs::perms(0750));
          EXPECT_EQ(fs::status(fs::path(kSlotDir) / "name").permissions(), fs::perms(0600));
        }
        if (!save.reached) {
          EXPECT_EQ(save.failed, false) << "the save that was not cut";
          break;
        }
      }
    }
  }
}

// A save that was committed but could not be moved in is reported done, and the game goes on: the
// next save into that slot completes it first, then saves.
TEST(SlotWrite, TheNextSaveCompletesACommittedOneFirst) {
  const test::TempDir dir;
  const test::ScopedChdir inDir(dir.Path());
  fs::create_directory("saves");
  ASSERT_FALSE(kOld.To(kSlot));
  int commit = -1;
  {
    const TestDisk disk;
    ASSERT_FALSE(kNew.To(kSlot, disk));
    commit = commitStep(disk.Calls());
  }
  ASSERT_FALSE(kOld.To(kSlot));
  ASSERT_FALSE(kNew.To(kSlot, TestDisk(commit + 1)));
  ASSERT_TRUE(fs::exists(fs::path(kSlotDir) / ".saved")) << "the cut came before the move";
  const Error err = kLater.To(kSlot);
  EXPECT_FALSE(err) << err.Message();
  EXPECT_EQ(test::ReadFile(fs::path(kSlotDir) / "name"), "later\n");
  EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

// A working folder with "saves", current for the object's lifetime, and in it slot 4 holding
// kOld when asked for.
struct SavesFolder {
  test::TempDir dir;
  test::ScopedChdir inDir{dir.Path()};
  explicit SavesFolder(bool slotExists) {
    fs::create_directory("saves");
    if (slotExists) {
      EXPECT_FALSE(kOld.To(kSlot));
    }
  }
};

// Before the commit, every file of the new save and the folder that names them are flushed to
// disk, each after it was last written; after it, the folder that holds the committed name is
// flushed before any old file is replaced and once they all are. A save whose flushes came in
// another order could, after a power cut, commit files the disk never got.
TEST(SlotWrite, WhatASaveCommitsIsOnDiskBeforeTheCommitAndTheCommitAfterIt) {
  for (const bool slotExists : {false, true}) {
    SCOPED_TRACE(slotExists ? "existing slot" : "new slot");
    const SavesFolder folder(slotExists);
    const TestDisk disk;
    ASSERT_FALSE(kNew.To(kSlot, disk));
    const std::vector<Call>& calls = disk.Calls();
    const int commit = commitStep(calls);
    ASSERT_GE(commit, 0);
    const std::string staged = calls[static_cast<std::size_t>(commit)].path;

    // The first flush of path from index `from` on, or -1.
    auto flushAfter = [&](const std::string& path, int from) {
      for (auto i = static_cast<std::size_t>(from); i < calls.size(); ++i) {
        if (calls[i].op == "fsync" && calls[i].path == path) return static_cast<int>(i);
      }
      return -1;
    };
    std::map<std::string, int> lastWrite;
    int lastOpen = -1;
    for (int i = 0; i < commit; ++i) {
      const Call& call = calls[static_cast<std::size_t>(i)];
      if (!call.path.starts_with(staged + "/")) continue;
      if (call.op == "write") lastWrite[call.path] = i;
      if (call.op == "open") lastOpen = i;
    }
    EXPECT_EQ(lastWrite.size(), 3u) << "the three files were written into " << staged;
    for (const auto& [file, written] : lastWrite) {
      const int flushed = flushAfter(file, written);
      EXPECT_TRUE(flushed > written && flushed < commit) << file;
    }
    const int folderFlushed = flushAfter(staged, lastOpen);
    EXPECT_TRUE(folderFlushed > lastOpen && folderFlushed < commit) << staged;

    const std::string holder = slotExists ? kSlotDir : "saves";
    const int committedFlushed = flushAfter(holder, commit);
    EXPECT_GT(committedFlushed, commit) << holder;
    int firstMove = -1, lastMove = -1;
    for (auto i = static_cast<std::size_t>(commit) + 1; i < calls.size(); ++i) {
      if (calls[i].op != "rename") continue;
      if (firstMove < 0) firstMove = static_cast<int>(i);
      lastMove = static_cast<int>(i);
    }
    if (slotExists) {
      EXPECT_TRUE(committedFlushed < firstMove) << "the commit is on disk before files move";
      EXPECT_GT(flushAfter(holder, lastMove), lastMove) << "the moved files are on disk";
    }
  }
}

// A file system that cannot flush a folder (it answers EINVAL, as some network and user-space
// file systems do) keeps a save as well as writing the files plainly would: the save goes on.
TEST(SlotWrite, AFileSystemThatCannotFlushFoldersStillSaves) {
  for (const bool slotExists : {false, true}) {
    SCOPED_TRACE(slotExists ? "existing slot" : "new slot");
    const SavesFolder folder(slotExists);
    const Error err = kNew.To(kSlot, TestDisk(-1, Cut::Fail, false));
    EXPECT_FALSE(err) << err.Message();
    EXPECT_EQ(test::ReadFile(fs::path(kSlotDir) / "name"), "new\n");
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
  }
}

// Runs job in a child process and returns its exit status; the child's own failures go to its
// standard error.
int inChild(const std::function<int()>& job) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(job());
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Saves kNew then kOld into slot 4 and checks that it holds kOld, whose files are shorter; 0 when
// all went well.
int saveTwiceAndCheck() {
  for (const Save* save : {&kNew, &kOld}) {
    if (const Error err = save->To(kSlot)) {
      std::fprintf(stderr, "saving \"%s\": %s\n", save->name, err.Message().c_str());
      return 1;
    }
  }
  const auto names = meta::readSaveNames();
  const auto json = meta::encodePlaystate(kOld.ps);
  if (!names || *names != meta::SaveNames{{kSlot, "old"}} || !json ||
      load(kSlot, "old") != Loaded{"old", kOld.orient.yaw, kOld.orient.pitch, *json}) {
    std::fprintf(stderr, "slot 4 does not hold the second save\n");
    return 1;
  }
  return 0;
}

// Tests run as root, whom no permission stops; these cases run as an unprivileged user instead,
// a uid and gid that no file here belongs to. Where the plain way of writing a slot's files
// succeeds, so does a save: "saves" writable in a game folder that is not, and a slot whose
// folder takes no new entry while its files may be written (written in place, then).
TEST(SlotWrite, ASaveNeedsNoMoreRightsThanWritingTheSlotsFiles) {
  constexpr uid_t kUser = 54321;
  struct Case {
    const char* name;
    std::function<void(const test::TempDir&)> setup;
  };
  const Case cases[] = {
      {"a game folder that is read-only around a writable saves",
       [](const test::TempDir& dir) {
         fs::create_directory(dir.Path() / "saves");
         fs::permissions(dir.Path() / "saves", fs::perms(0777));
         fs::permissions(dir.Path(), fs::perms(0555));
       }},
      {"a slot folder that takes no new entry, with files that may be written",
       [](const test::TempDir& dir) {
         fs::create_directory(dir.Path() / "saves");
         const test::ScopedChdir inDir(dir.Path());
         ASSERT_FALSE(kOther.To(kSlot));
         for (const char* file : {"name", "orient", "playstate.jzn"})
           fs::permissions(fs::path(kSlotDir) / file, fs::perms(0666));
         fs::permissions(kSlotDir, fs::perms(0555));
         fs::permissions(dir.Path(), fs::perms(0755));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const test::TempDir dir;
    c.setup(dir);
    const int status = inChild([&] {
      if (::setgroups(0, nullptr) != 0 || ::setresgid(kUser, kUser, kUser) != 0 ||
          ::setresuid(kUser, kUser, kUser) != 0 || ::chdir(dir.Path().c_str()) != 0)
        return 2;
      return saveTwiceAndCheck();
    });
    EXPECT_EQ(status, 0);
  }
}

// "saves" may be a file system of its own (a mount, a volume, another disk): a save makes
// nothing outside it. Here a tmpfs mounted on "saves" in a mount namespace of a child process,
// which only root may make: skipped where the system refuses it.
TEST(SlotWrite, SavesOnAFileSystemOfTheirOwn) {
  constexpr int kRefused = 77;
  const test::TempDir dir;
  const test::ScopedChdir inDir(dir.Path());
  fs::create_directory("saves");
  const int status = inChild([] {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", "saves", "tmpfs", 0, "size=1m") != 0)
      return kRefused;
    return saveTwiceAndCheck();
  });
  if (status == kRefused) GTEST_SKIP() << "no mount namespace here";
  EXPECT_EQ(status, 0);
}

// A leftover of the game's is recognised by its exact name; anything else in "saves" that is
// not a slot still ends the listing, as every stray entry does.
TEST(SlotWrite, OnlyTheGamesOwnLeftoversAreTakenForThem) {
  struct Case {
    const char* entry;
    bool leftover;
  };
  const Case cases[] = {{".saving-4", true},    {".saving--12", true}, {".saving-0", true},
                        {".saving-04", false},  {".saving-+4", false}, {".saving-", false},
                        {".saving", false},     {".saving-4x", false}, {"saving-4", false},
                        {".saving-99999999999999999999", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(meta::isUnfinishedSlot(c.entry), c.leftover);
    const test::TempDir dir;
    const test::ScopedChdir inDir(dir.Path());
    dir.Write(fs::path("saves") / c.entry / "name", "half\n");
    const auto names = meta::readSaveNames();
    EXPECT_EQ(names.has_value(), c.leftover);
    EXPECT_EQ(fs::exists(fs::path("saves") / c.entry), !c.leftover);
  }
}

}  // namespace
}  // namespace talvinor

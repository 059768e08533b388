#include "play/meta/slotwrite.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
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

// The slot every case saves into.
constexpr std::int64_t kSlot = 4;
constexpr const char* kSlotDir = "saves/4";

enum class Cut { Fail, Kill };

// The system's own calls, except that the call numbered `cutAt` (from 0; -1: none) fails with EIO
// or kills the process before it is made. It may also refuse to exchange folders, as some file
// systems do. A flush is a step like the others but does not wait for the disk: nothing a test
// looks at depends on it, and the waits would be most of the test's time.
class CutDisk : public meta::SlotDisk {
 public:
  explicit CutDisk(int cutAt = -1, Cut how = Cut::Fail, bool exchanges = true)
      : cutAt_(cutAt), how_(how), exchanges_(exchanges) {}

  // Whether the cut was reached.
  bool Reached() const { return calls_ > cutAt_; }
  // The step that moved a folder into the slot's place, -1 before it.
  int ArrivedAt() const { return arrivedAt_; }

  int Open(const char* path, int flags, mode_t mode) const override {
    return cut() ? -1 : SlotDisk::Open(path, flags, mode);
  }
  ssize_t Write(int fd, const void* bytes, std::size_t size) const override {
    return cut() ? -1 : SlotDisk::Write(fd, bytes, size);
  }
  int Chmod(int fd, mode_t mode) const override { return cut() ? -1 : SlotDisk::Chmod(fd, mode); }
  int Sync(int) const override { return cut() ? -1 : 0; }
  int Close(int fd) const override {
    if (!cut()) return SlotDisk::Close(fd);
    ::close(fd);  // as the system does when its close reports an error
    return -1;
  }
  int MakeFolder(const char* path, mode_t mode) const override {
    return cut() ? -1 : SlotDisk::MakeFolder(path, mode);
  }
  int Link(const char* from, const char* to) const override {
    return cut() ? -1 : SlotDisk::Link(from, to);
  }
  int Rename(const char* from, const char* to, unsigned flags) const override {
    if (cut()) return -1;
    if (!exchanges_ && (flags & RENAME_EXCHANGE) != 0) {
      errno = EINVAL;
      return -1;
    }
    const int renamed = SlotDisk::Rename(from, to, flags);
    if (renamed == 0 && std::string_view(to) == kSlotDir) arrivedAt_ = calls_ - 1;
    return renamed;
  }
  int RemoveAll(const char* path) const override { return cut() ? -1 : SlotDisk::RemoveAll(path); }

 private:
  bool cut() const {
    if (calls_++ != cutAt_) return false;
    if (how_ == Cut::Kill) ::kill(::getpid(), SIGKILL);
    errno = EIO;
    return true;
  }

  int cutAt_;
  Cut how_;
  bool exchanges_;
  mutable int calls_ = 0;
  mutable int arrivedAt_ = -1;
};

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
  Error To(const meta::SlotDisk& disk) const {
    return meta::writeSlot(kSlot, name, orient, ps, disk);
  }
};
const Save kOld{"old", {150, -30}, progress("cave", false)};
const Save kNew{"new", {-12.5, 3.25}, progress("wimpfen", true)};

// What a cut left: the slot as the game lists and loads it, or none when it is not listed.
// Fails the test when the listing fails or the listed slot does not load.
std::optional<Loaded> slotAfterCut() {
  const auto names = meta::readSaveNames();
  EXPECT_TRUE(names) << names.error().Message();
  if (!names || names->empty()) return std::nullopt;
  EXPECT_EQ(names->size(), 1u);
  const auto loaded = load(names->begin()->first, names->begin()->second);
  EXPECT_TRUE(loaded) << "the listed slot does not load";
  return loaded;
}

enum class Left { Old, New, None };

// A save cut off at every one of its steps in turn, by an error or by the death of the process,
// into a new slot and over an existing one. Until the step that moves the new folder into the
// slot's place, a cut leaves the old save (or no slot, where it was new) and a failing step is
// reported; from the next step on, the save is in place and reported as done. After every cut
// the slots list and the slot loads, never a mix of two saves, its other file and its modes kept;
// the next save goes through and leaves nothing behind beside "saves".
TEST(SlotWrite, ASaveCutOffAtAnyStepLeavesTheOldOrTheNewSave) {
  struct Case {
    const char* name;
    bool slotExists;
    bool exchanges;  // the file system exchanges two folders in one step
  };
  const Case cases[] = {
      {"new slot", false, true},
      {"existing slot", true, true},
      {"existing slot on a file system without exchange", true, false},
  };
  std::optional<Loaded> old, fresh;
  {
    const test::TempDir dir;
    const test::ScopedChdir inDir(dir.Path());
    fs::create_directory("saves");
    ASSERT_FALSE(kOld.To(CutDisk()));
    old = slotAfterCut();
    ASSERT_FALSE(kNew.To(CutDisk()));
    fresh = slotAfterCut();
    ASSERT_TRUE(old && fresh);
  }
  auto slotOf = [&](Left left) {
    return left == Left::Old ? old : left == Left::New ? fresh : std::nullopt;
  };

  for (const Case& c : cases) {
    // A working folder with "saves", holding slot 4's old save when the case wants one.
    auto prepare = [&](const test::TempDir& dir) {
      fs::create_directory(dir.Path() / "saves");
      if (!c.slotExists) return;
      ASSERT_FALSE(kOld.To(CutDisk()));
      dir.Write(fs::path(kSlotDir) / "notes", "mine");
      fs::permissions(kSlotDir, fs::perms(0750));
      fs::permissions(fs::path(kSlotDir) / "name", fs::perms(0600));
    };
    int arrival = -1;
    {
      const test::TempDir dir;
      const test::ScopedChdir inDir(dir.Path());
      prepare(dir);
      const CutDisk disk(-1, Cut::Fail, c.exchanges);
      ASSERT_FALSE(kNew.To(disk));
      arrival = disk.ArrivedAt();
      ASSERT_GE(arrival, 10) << c.name;
    }

    for (const Cut how : {Cut::Fail, Cut::Kill}) {
      for (int step = 0;; ++step) {
        SCOPED_TRACE(std::string(c.name) + (how == Cut::Kill ? ", killed" : ", failing") +
                     " at step " + std::to_string(step) + " of which " + std::to_string(arrival) +
                     " moves the new folder in");
        const test::TempDir dir;
        const test::ScopedChdir inDir(dir.Path());
        prepare(dir);

        bool reached = false;
        std::optional<bool> failed;  // when the save returned
        if (how == Cut::Fail) {
          const CutDisk disk(step, how, c.exchanges);
          const Error err = kNew.To(disk);
          reached = disk.Reached();
          failed = static_cast<bool>(err);
        } else {
          const pid_t child = ::fork();
          ASSERT_NE(child, -1);
          if (child == 0) {
            const CutDisk disk(step, how, c.exchanges);
            ::_exit(kNew.To(disk) ? 1 : 0);
          }
          int status = 0;
          ASSERT_EQ(::waitpid(child, &status, 0), child);
          reached = WIFSIGNALED(status);
          if (reached) {
            EXPECT_EQ(WTERMSIG(status), SIGKILL);
          } else {
            ASSERT_TRUE(WIFEXITED(status));
            failed = WEXITSTATUS(status) != 0;
          }
        }

        Left want = step > arrival ? Left::New : c.slotExists ? Left::Old : Left::None;
        // Without an exchange, the old folder is moved aside one step before the new one comes.
        if (how == Cut::Kill && !c.exchanges && step == arrival) want = Left::None;
        const std::optional<Loaded> slot = slotAfterCut();
        EXPECT_EQ(slot, slotOf(want));
        if (reached && failed) {
          EXPECT_EQ(*failed, step <= arrival) << "the save's report";
        }
        if (slot && c.slotExists) {
          EXPECT_EQ(test::ReadFile(fs::path(kSlotDir) / "notes"), "mine");
          EXPECT_EQ(fs::status(kSlotDir).permissions(), fs::perms(0750));
          EXPECT_EQ(fs::status(fs::path(kSlotDir) / "name").permissions(), fs::perms(0600));
        }

        ASSERT_FALSE(kNew.To(CutDisk())) << "the save after the cut";
        EXPECT_EQ(slotAfterCut(), fresh);
        for (const char* leftover : {".saves-staging", ".saves-replaced"}) {
          EXPECT_FALSE(fs::exists(leftover)) << leftover;
        }
        if (!reached) {
          EXPECT_EQ(failed, false) << "the save that was not cut";
          break;
        }
      }
    }
  }
}

// A disk that notes where the folder a save builds was made.
class NotingDisk : public meta::SlotDisk {
 public:
  int MakeFolder(const char* path, mode_t mode) const override {
    const int made = SlotDisk::MakeFolder(path, mode);
    if (made == 0) madeAt = fs::canonical(path);
    return made;
  }
  mutable fs::path madeAt;
};

// Where "saves" is a link to a folder elsewhere (on another disk, perhaps), the new folder is
// built beside that folder, where a rename can move it into the slot's place.
TEST(SlotWrite, TheNewFolderIsBuiltBesideTheFolderSavesLeadsTo) {
  const test::TempDir dir;
  const test::ScopedChdir inDir(dir.Path());
  fs::create_directories("elsewhere/games/saves");
  fs::create_directories("data");
  fs::create_directory_symlink("../elsewhere/games/saves", "data/saves");
  fs::current_path("data");
  for (const Save& save : {kOld, kNew}) {
    const NotingDisk disk;
    ASSERT_FALSE(save.To(disk));
    EXPECT_EQ(disk.madeAt, fs::canonical(dir.Path()) / "elsewhere/games/.saves-staging");
  }
  EXPECT_EQ(test::ReadFile(fs::path(kSlotDir) / "name"), "new\n");
  std::vector<std::string> beside;
  for (const auto& entry : fs::directory_iterator("../elsewhere/games")) {
    beside.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(beside, std::vector<std::string>{"saves"}) << "nothing is left beside the folder";
  EXPECT_FALSE(fs::exists(".saves-staging"));
}

// The new folder takes a slot's other entries as hard links. A folder inside the slot cannot be
// linked: the save fails with that, before anything changed, and the slot keeps its old save.
TEST(SlotWrite, AFolderInsideTheSlotFailsTheSaveAndKeepsTheOldOne) {
  const test::TempDir dir;
  const test::ScopedChdir inDir(dir.Path());
  fs::create_directory("saves");
  ASSERT_FALSE(kOld.To(CutDisk()));
  dir.Write(fs::path(kSlotDir) / "pictures/first.png", "png");
  const std::optional<Loaded> old = slotAfterCut();

  const Error err = kNew.To(CutDisk());
  EXPECT_EQ(err.Message(), "link saves/4/pictures: Operation not permitted");
  EXPECT_EQ(slotAfterCut(), old);
  EXPECT_EQ(test::ReadFile(fs::path(kSlotDir) / "pictures/first.png"), "png");
  EXPECT_FALSE(fs::exists(".saves-staging"));
}

}  // namespace
}  // namespace talvinor

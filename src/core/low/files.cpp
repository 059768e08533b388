#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "core/low/low.hpp"

namespace talvinor::low {

namespace {
std::unexpected<Error> fail(const std::string& operation, const std::string& path, int error) {
  return Fail(operation + " " + path + ": " + std::generic_category().message(error));
}

// An open regular file, closed on every way out.
class RegularFile {
 public:
  RegularFile(int fd, std::size_t size) : fd_(fd), size_(size) {}
  RegularFile(RegularFile&& other) noexcept
      : fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  RegularFile& operator=(RegularFile&&) = delete;
  ~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Fd() const { return fd_; }
  // As the file system gave it when the file was opened.
  std::size_t Size() const { return size_; }

 private:
  int fd_;
  std::size_t size_;
};

// Opened without waiting: a plain open of a pipe that nobody writes would wait for a writer.
int openNow(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

// Takes the open descriptor fd of path, and keeps it only when it is a regular file.
Result<RegularFile> regularFile(int fd, const std::string& path) {
  struct stat info {};
  const bool known = ::fstat(fd, &info) == 0;
  RegularFile file(fd, known ? static_cast<std::size_t>(info.st_size) : 0);
  if (!known) return fail("stat", path, errno);
  // A folder fails as reading it would.
  if (S_ISDIR(info.st_mode)) return fail("read", path, EISDIR);
  if (!S_ISREG(info.st_mode)) return Fail("read " + path + ": Not a regular file");
  return file;
}

Result<RegularFile> openRegular(const std::string& path) {
  const int fd = openNow(path);
  if (fd < 0) return fail("open", path, errno);
  return regularFile(fd, path);
}

// At most limit bytes from the start of the file.
Result<std::string> readUpTo(const RegularFile& file, const std::string& path, std::size_t limit) {
  std::string content;
  char chunk[65536];
  while (content.size() < limit) {
    const ssize_t got = ::read(file.Fd(), chunk, std::min(sizeof chunk, limit - content.size()));
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return fail("read", path, errno);
    }
    content.append(chunk, static_cast<std::size_t>(got));
  }
  return content;
}
}  // namespace

Result<std::string> ReadFile(const std::string& path, std::size_t maxBytes) {
  const auto file = openRegular(path);
  if (!file) return std::unexpected(file.error());
  // One byte past the bound tells a file that is too large, whatever its size said when opened.
  auto content = readUpTo(*file, path, maxBytes + 1);
  if (content && content->size() > maxBytes) return fail("read", path, EFBIG);
  return content;
}

Result<std::string> ReadHead(const std::string& path, std::size_t maxBytes) {
  const auto file = openRegular(path);
  if (!file) return std::unexpected(file.error());
  return readUpTo(*file, path, maxBytes);
}

Error CheckPlainFile(const std::string& path, std::size_t maxBytes) {
  const int fd = openNow(path);
  if (fd < 0) return {};
  const auto file = regularFile(fd, path);
  if (!file) return file.error();
  if (file->Size() > maxBytes) return fail("read", path, EFBIG).error();
  return {};
}

Result<std::vector<std::string>> ReadStrings(const std::string& path) {
  auto content = ReadFile(path);
  if (!content) return std::unexpected(content.error());
  std::vector<std::string> lines;
  std::size_t begin = 0;
  for (std::size_t end; (end = content->find('\n', begin)) != std::string::npos; begin = end + 1) {
    lines.push_back(content->substr(begin, end - begin));
  }
  return lines;
}

}  // namespace talvinor::low

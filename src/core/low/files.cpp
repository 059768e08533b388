#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "core/low/low.hpp"

namespace talvinor::low {

namespace {
std::unexpected<Error> osError(const std::string& operation, const std::string& path) {
  return Fail(operation + " " + path + ": " + std::generic_category().message(errno));
}

// Closes the descriptor on every way out.
class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() { ::close(fd_); }
  int Fd() const { return fd_; }

 private:
  int fd_;
};
}  // namespace

Result<std::string> ReadFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return osError("open", path);
  const FileHandle file(fd);
  std::string content;
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(file.Fd(), chunk, sizeof chunk);
    if (got == 0) return content;
    if (got < 0) {
      if (errno == EINTR) continue;
      return osError("read", path);  // a folder opens, then fails here
    }
    content.append(chunk, static_cast<std::size_t>(got));
  }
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

#include "folder.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace talvinor::fuzz {

void EnterScratchFolder() {
  static const bool entered = [] {
    std::string templ = (std::filesystem::temp_directory_path() / "talvinor-fuzz-XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    std::filesystem::current_path(templ);
    return true;
  }();
  (void)entered;
}

void WriteFile(const std::string& path, std::string_view bytes) {
  const std::filesystem::path file(path);
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  // A new file rather than a truncated one: ext4 flushes a file rewritten after truncation on
  // close, which would slow every run down to the disk's pace.
  std::filesystem::remove(file);
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();  // the scratch folder is broken, not the reader
}

}  // namespace talvinor::fuzz

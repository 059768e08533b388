#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/temp_dir.hpp"

namespace talvinor::test {

// What the built game printed on standard output, and its exit status (-1: it did not exit).
struct Outcome {
  std::string output;
  int status = -1;
};

// Runs the built game in a folder, as a player would start it there.
inline Outcome RunProgramIn(const std::filesystem::path& dir) {
  const ScopedChdir inDir(dir);
  Outcome outcome;
  FILE* pipe = popen("'" TALVINOR_PROGRAM "' 2>/dev/null", "r");
  if (!pipe) return outcome;
  char buffer[256];
  while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
    outcome.output.append(buffer, got);
  const int status = pclose(pipe);
  if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  return outcome;
}

}  // namespace talvinor::test

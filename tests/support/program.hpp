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

// Runs the built game in a folder, as a player would start it there; shellFirst is a shell
// command run before it in the same shell (to set a resource limit, for instance), and runner
// the command that starts it ("exec", or a program that execs it as another user).
inline Outcome RunProgramIn(const std::filesystem::path& dir, const std::string& shellFirst = "",
                            const std::string& runner = "exec") {
  const ScopedChdir inDir(dir);
  Outcome outcome;
  // A limit the shell cannot set ends the run instead of going unnoticed.
  const std::string command = "set -e; " + shellFirst + " " + runner + " '" TALVINOR_PROGRAM "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return outcome;
  char buffer[256];
  while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
    outcome.output.append(buffer, got);
  const int status = pclose(pipe);
  if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  return outcome;
}

}  // namespace talvinor::test

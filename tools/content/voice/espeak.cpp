/*
 * Speaks text by running espeak-ng as a child process. The text is written to a file in the work
 * folder, espeak-ng writes a WAV file beside it, and that file is read back and parsed into a
 * Wave. Any failure to write, run, exit cleanly or produce samples becomes an error message.
 */
#include "content/voice/espeak.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Passed to the child, so espeak-ng inherits this process's environment.
extern char** environ;

namespace talvinor::content::voice {

namespace {

// Takes the arguments by value so that data() yields the mutable char pointers argv needs. The
// list ends with a null pointer.
Error run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    return Error("Cannot run " + args[0] + " (is the espeak-ng package installed?)");
  }
  int status = 0;
  // A wait interrupted by a signal is retried; any other wait error is reported.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return Error("Lost track of " + args[0]);
  }
  // Exit through a signal or with a nonzero code both count as failure.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return Error(args[0] + " failed");
  return {};
}

}  // namespace

Result<Wave> Speak(const std::string& text, const Speaker& speaker,
                   const std::filesystem::path& workDir) {
  const std::filesystem::path textFile = workDir / "text.txt";
  const std::filesystem::path waveFile = workDir / "speech.wav";
  {
    // The scope closes the stream, so the text is flushed to disk before espeak-ng reads it.
    std::ofstream out(textFile, std::ios::binary);
    out << text;
    if (!out) return Fail("Cannot write " + textFile.string());
  }
  // Removing an old output first means that a run which exits cleanly without writing cannot leave
  // an earlier sound to be read.
  std::filesystem::remove(waveFile);
  if (Error err =
          run({"espeak-ng", "-b", "1", "-v", speaker.voice, "-p", std::to_string(speaker.pitch),
               "-s", std::to_string(speaker.speed), "-a", std::to_string(speaker.amplitude), "-w",
               waveFile.string(), "-f", textFile.string()})) {
    return std::unexpected(err);
  }
  std::ifstream in(waveFile, std::ios::binary);
  // A missing file reads as no bytes, which ParseWav rejects as not a WAVE file.
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  Result<Wave> wave = ParseWav(bytes);
  if (!wave) return Fail("espeak-ng wrote no usable sound: " + wave.error().Message());
  if (wave->samples.empty()) return Fail("espeak-ng spoke nothing for \"" + text + "\"");
  return wave;
}

}  // namespace talvinor::content::voice

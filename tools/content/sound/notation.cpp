/*
 * Turns the text notation into notes appended to a Score. Blank-separated tokens are split out,
 * note names become MIDI numbers, and lines step through time token by token. AddChord reuses
 * AddLine with a zero step so all notes share one start, and AddArpeggio indexes a parsed chord by
 * pattern digits.
 */
#include "content/sound/notation.hpp"

#include <string>
#include <vector>

namespace talvinor::content::sound {

namespace {

// Indexed by the letter minus 'A'.
constexpr int kNaturals[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G above C

// Splits on spaces only, skipping runs of them. The views point into `line`, which must outlive
// them.
std::vector<std::string_view> tokens(std::string_view line) {
  std::vector<std::string_view> out;
  size_t pos = 0;
  while (pos < line.size()) {
    const size_t start = line.find_first_not_of(' ', pos);
    if (start == std::string_view::npos) break;
    size_t end = line.find(' ', start);
    if (end == std::string_view::npos) end = line.size();
    out.push_back(line.substr(start, end - start));
    pos = end;
  }
  return out;
}

}  // namespace

Result<int> ParsePitch(std::string_view name) {
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
    return Fail("Bad note name: " + std::string(name));
  // "F#3" gives 5 + 1 = 6 and then (3 + 1) * 12 + 6 = 54; "C4" gives 60.
  int semitone = kNaturals[name[0] - 'A'];
  size_t i = 1;
  // At most one accidental is read. A second one fails the digit check below.
  if (name[i] == '#' || name[i] == 'b') semitone += name[i++] == '#' ? 1 : -1;
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9')
    return Fail("Bad note name: " + std::string(name));
  return (name[i] - '0' + 1) * 12 + semitone;
}

Error AddLine(Score& score, size_t instrument, double beat, double step, std::string_view line,
              float velocity) {
  // Points into score.notes and is taken afresh after each push_back, since a push_back may move
  // the elements.
  Note* last = nullptr;
  for (const std::string_view token : tokens(line)) {
    if (token == "|") continue;
    if (token == "-") {
      // A hold at the start or after a rest fails. Notes already written stay in the score.
      if (last == nullptr) return Error("A hold without a note in: " + std::string(line));
      last->beats += step;
    } else if (token == ".") {
      last = nullptr;
    } else {
      const Result<int> pitch = ParsePitch(token);
      if (!pitch) return pitch.error();
      score.notes.push_back({beat, step, *pitch, velocity, instrument});
      last = &score.notes.back();
    }
    beat += step;
  }
  return {};
}

Error AddChord(Score& score, size_t instrument, double beat, double beats, std::string_view pitches,
               float velocity) {
  const size_t first = score.notes.size();
  // A zero step puts every note on `beat`. The real length is set afterwards, so a "-" among the
  // pitches adds nothing.
  if (Error err = AddLine(score, instrument, beat, 0.0, pitches, velocity)) return err;
  for (size_t i = first; i < score.notes.size(); ++i) score.notes[i].beats = beats;
  return {};
}

Error AddArpeggio(Score& score, size_t instrument, double beat, double step, std::string_view chord,
                  std::string_view pattern, float velocity) {
  std::vector<int> pitches;
  for (const std::string_view name : tokens(chord)) {
    const Result<int> pitch = ParsePitch(name);
    if (!pitch) return pitch.error();
    pitches.push_back(*pitch);
  }
  for (const std::string_view token : tokens(pattern)) {
    if (token != ".") {
      // Only one-digit indices are read. Longer tokens map to 99, which fails the range check.
      const size_t index = token.size() == 1 ? static_cast<size_t>(token[0] - '0') : 99;
      if (index >= pitches.size())
        return Error("No chord note " + std::string(token) + " in: " + std::string(chord));
      score.notes.push_back({beat, step, pitches[index], velocity, instrument});
    }
    beat += step;
  }
  return {};
}

}  // namespace talvinor::content::sound

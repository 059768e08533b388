#pragma once

#include <string_view>

#include "content/sound/score.hpp"
#include "core/error.hpp"

namespace talvinor::content::sound {

// A note name such as "C4" (middle C), "F#3" or "Bb5" as a MIDI number.
Result<int> ParsePitch(std::string_view name);

// Writes a line of music into the score, one token per step of `step` beats from `beat` on:
// a note name starts a note, "-" holds the previous note one step longer, "." is a rest.
// Tokens are separated by blanks; "|" may mark bars and takes no time.
[[nodiscard]] Error AddLine(Score& score, size_t instrument, double beat, double step,
                            std::string_view line, float velocity);

// The notes named in `pitches` (blank-separated) together, from `beat` for `beats`.
[[nodiscard]] Error AddChord(Score& score, size_t instrument, double beat, double beats,
                             std::string_view pitches, float velocity);

// The notes of `chord` (blank-separated names, lowest first) broken into a figure: one token
// of `pattern` per step of `step` beats from `beat` on, each a 0-based index into the chord,
// or "." for a rest. E.g. chord "C3 G3 E4", pattern "0 2 1 2" plays C3 E4 G3 E4.
[[nodiscard]] Error AddArpeggio(Score& score, size_t instrument, double beat, double step,
                                std::string_view chord, std::string_view pattern, float velocity);

}  // namespace talvinor::content::sound

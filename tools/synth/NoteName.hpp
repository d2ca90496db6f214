#pragma once
// Note names as written in music patterns: a letter A-G, an optional # or b, an octave -1..9 ("A4" = 440 Hz).

#include <optional>
#include <string_view>

namespace synth {

/// Equal-tempered frequency of the note, or empty when the text is not a note name.
std::optional<float> NoteFrequency(std::string_view name);

}  // namespace synth

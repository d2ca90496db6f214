#pragma once
// Turns a song (patterns of notes laid out in sections) into timed voices.

#include <vector>

#include "tools/synth/Recipe.hpp"

namespace synth {

/// One voice per sounding note, in song order: the instrument's template with start, gate, frequency, gain and
/// seed filled in. Each note gets its own noise seed so repeated drum hits are not sample-identical.
std::vector<Voice> ScheduleNotes(const Music& music);

}  // namespace synth

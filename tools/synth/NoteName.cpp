/*
 * Turns a note name into its frequency by reading letter, accidental and octave in turn, counting
 * semitones to a MIDI number and scaling from A4.
 */
#include "tools/synth/NoteName.hpp"

#include <charconv>
#include <cmath>

namespace synth {

std::optional<float> NoteFrequency(std::string_view name) {
    if (name.size() < 2) return std::nullopt;
    // Semitones above C within the octave, for the letters A..G.
    constexpr int kLetterSemitones[] = {9, 11, 0, 2, 4, 5, 7};
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kLetterSemitones[letter - 'A'];
    std::size_t next = 1;
    if (name[next] == '#') {
        ++semitone;
        ++next;
    } else if (name[next] == 'b') {
        --semitone;
        ++next;
    }
    int octave = 0;
    const char* first = name.data() + next;
    const char* last = name.data() + name.size();
    auto [end, error] = std::from_chars(first, last, octave);
    if (error != std::errc{} || end != last || first == last || octave < -1 || octave > 9) return std::nullopt;
    // A4 gives (4 + 1) * 12 + 9 = 69, so 440 Hz; Cb4 gives 60 - 1 = 59, the same pitch as B3.
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

}  // namespace synth

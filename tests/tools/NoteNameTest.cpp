/*
 * Checks the conversion of note names to frequencies, and that malformed names give no value.
 */
#include "tools/synth/NoteName.hpp"

#include <gtest/gtest.h>

namespace synth {
namespace {

TEST(NoteName, EqualTemperedFrequencies) {
    // The octave digit belongs to the letter, so Cb4 is a semitone below C4 and equals B3.
    const struct {
        const char* name;
        float hz;
    } cases[] = {{"A4", 440.0f},   {"A3", 220.0f},    {"C4", 261.626f}, {"C#4", 277.183f}, {"Db4", 277.183f},
                 {"B3", 246.942f}, {"Cb4", 246.942f}, {"E1", 41.2034f}, {"C-1", 8.1758f},  {"G9", 12543.85f}};
    for (const auto& c : cases) {
        const auto hz = NoteFrequency(c.name);
        ASSERT_TRUE(hz) << c.name;
        // The tolerance is relative because the cases run from 8 Hz to 12.5 kHz.
        EXPECT_NEAR(*hz, c.hz, c.hz * 1e-4f) << c.name;
    }
}

TEST(NoteName, RejectsWhatIsNotANote) {
    for (const char* text : {"", "A", "H4", "a4", "A#", "A10", "C-2", "A4x", "x", "-", "A 4", "E#b4"}) {
        EXPECT_FALSE(NoteFrequency(text)) << text;
    }
}

}  // namespace
}  // namespace synth

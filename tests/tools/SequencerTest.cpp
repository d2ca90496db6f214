#include "tools/synth/Sequencer.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace synth {
namespace {

// 120 bpm at 2 steps a beat: a step is a quarter second.
Music TwoPatternSong() {
    Music music;
    music.bpm = 120.0f;
    music.stepsPerBeat = 2;
    music.gate = 0.5f;
    Voice lead;
    lead.gain = 0.8f;
    Voice drum;
    drum.source.wave = Wave::white;
    music.instruments = {{"lead", lead}, {"drum", drum}};
    // Four steps: a held note, a rest, a two-note chord at half velocity.
    music.patterns["melody"] = Pattern{"lead", 4, {{0, 2, {100.0f}, 1.0f}, {3, 1, {200.0f, 300.0f}, 0.5f}}};
    // Two steps: one hit, repeated to fill the four-step section.
    music.patterns["beat"] = Pattern{"drum", 2, {{0, 1, {}, 1.0f}}};
    music.song = {Section{{"melody", "beat"}, 2}};
    return music;
}

TEST(Sequencer, LaysNotesOutInSongTime) {
    const Music music = TwoPatternSong();
    EXPECT_EQ(music.SongSteps(), 8);
    const std::vector<Voice> voices = ScheduleNotes(music);

    struct Expected {
        float start;
        float duration;
        float frequency;  // 0 for a hit
        float gain;
    };
    // Per repeat: the melody's three voices, then the beat twice (it is half the section long).
    const Expected expected[] = {{0.0f, 0.25f, 100.0f, 0.8f},   {0.75f, 0.125f, 200.0f, 0.4f},
                                 {0.75f, 0.125f, 300.0f, 0.4f}, {0.0f, 0.125f, 0.0f, 1.0f},
                                 {0.5f, 0.125f, 0.0f, 1.0f},    {1.0f, 0.25f, 100.0f, 0.8f},
                                 {1.75f, 0.125f, 200.0f, 0.4f}, {1.75f, 0.125f, 300.0f, 0.4f},
                                 {1.0f, 0.125f, 0.0f, 1.0f},    {1.5f, 0.125f, 0.0f, 1.0f}};
    ASSERT_EQ(voices.size(), std::size(expected));
    for (std::size_t i = 0; i < voices.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(voices[i].startSeconds, expected[i].start);
        EXPECT_FLOAT_EQ(voices[i].durationSeconds, expected[i].duration);
        EXPECT_FLOAT_EQ(voices[i].gain, expected[i].gain);
        if (expected[i].frequency > 0.0f) {
            EXPECT_FLOAT_EQ(voices[i].source.frequencyHz.value_or(0.0f), expected[i].frequency);
        } else {
            EXPECT_EQ(voices[i].source.wave, Wave::white);
        }
    }
}

TEST(Sequencer, EveryNoteGetsItsOwnNoiseSeed) {
    const std::vector<Voice> voices = ScheduleNotes(TwoPatternSong());
    for (std::size_t i = 1; i < voices.size(); ++i) EXPECT_NE(voices[i].seed, voices[i - 1].seed);
}

}  // namespace
}  // namespace synth

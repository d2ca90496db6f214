#include "tools/score/ScoreRenderer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <span>

#include "tests/tools/SignalMeasures.hpp"
#include "tools/synth/Recipe.hpp"

namespace score {
namespace {

// One piano note at the start of a two-bar song, or at its very end so that its ring runs past the loop.
Score OneNote(int step) {
    Score s;
    s.name = "music_test";
    s.bpm = 120.0f;
    s.stepsPerBeat = 2;
    s.tailSeconds = 3.0f;
    s.instruments["piano"] = Instrument{0, 0, 100, 64, 0, 0};
    Pattern p;
    p.instrument = "piano";
    p.lengthSteps = 16;
    p.notes.push_back(Note{step, 1, {60}, 110});
    s.patterns["bar"] = p;
    s.song.push_back(Section{{"bar"}, 1});
    return s;
}

float WindowRms(const synth::AudioBuffer& b, double from, double to) {
    const auto first = static_cast<std::size_t>(from * synth::kSampleRate) * 2;
    const auto last = static_cast<std::size_t>(to * synth::kSampleRate) * 2;
    return synth::test::Rms(std::span<const float>(b.samples).subspan(first, last - first));
}

TEST(ScoreRenderer, RendersExactlyTheSongAndItsNotesWhereTheyFall) {
    std::string error;
    const auto b = RenderScore(OneNote(0), SPEARSTAND_SOUNDFONT_DEFAULT, error);
    ASSERT_TRUE(b) << error;
    EXPECT_EQ(b->channels, 2);
    EXPECT_EQ(b->Frames(), 4 * synth::kSampleRate);  // 16 eighths at 120 bpm
    EXPECT_GT(WindowRms(*b, 0.0, 0.3), 0.01f);
    EXPECT_GT(WindowRms(*b, 0.0, 0.3), 30.0f * WindowRms(*b, 3.5, 4.0));
}

// A note struck at the very end rings on past the loop point: that ring is heard at the start, as it is when the
// track wraps, and the last frame meets the first without a jump.
TEST(ScoreRenderer, TheTailPastTheEndIsMixedOntoTheStart) {
    std::string error;
    const auto b = RenderScore(OneNote(15), SPEARSTAND_SOUNDFONT_DEFAULT, error);
    ASSERT_TRUE(b) << error;
    EXPECT_GT(WindowRms(*b, 0.0, 0.2), 0.003f);
    EXPECT_GT(WindowRms(*b, 0.0, 0.2), 10.0f * WindowRms(*b, 1.5, 3.0));
    const std::size_t last = b->samples.size() - 2;
    for (std::size_t c = 0; c < 2; ++c) EXPECT_NEAR(b->samples[c], b->samples[last + c], 0.02f);
}

TEST(ScoreRenderer, AMissingSoundfontIsAnError) {
    std::string error;
    EXPECT_FALSE(RenderScore(OneNote(0), "/nonexistent/none.sf2", error));
    EXPECT_NE(error.find("/nonexistent/none.sf2"), std::string::npos);
}

}  // namespace
}  // namespace score

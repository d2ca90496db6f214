#include "tools/synth/Leveller.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tools/synth/Noise.hpp"

namespace synth {
namespace {

AudioBuffer Tone(float hz, float amplitude, float seconds) {
    AudioBuffer b{1, {}};
    for (int i = 0; i < static_cast<int>(seconds * kSampleRate); ++i) {
        b.samples.push_back(amplitude *
                            std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / kSampleRate));
    }
    return b;
}

// A quiet hum and a hot tone of the same category come out equally loud, whatever their levels going in.
TEST(Leveller, ClipsOfACategoryComeOutEquallyLoud) {
    const struct {
        Category category;
        float offsetLu;
    } cases[] = {{Category::impact, 0.0f}, {Category::ui, 0.0f}, {Category::impact, 2.0f}, {Category::music, -3.0f}};
    for (const auto& c : cases) {
        for (float amplitude : {0.01f, 0.3f, 0.9f}) {
            AudioBuffer b = Tone(600.0f, amplitude, 1.0f);
            const LevelResult result = Level(b, c.category, c.offsetLu);
            const Loudness after = MeasureLoudness(b, CategoryMeasure(c.category));
            EXPECT_NEAR(after.BalanceLufs(), CategoryTargetLufs(c.category) + c.offsetLu, 0.2f) << amplitude;
            EXPECT_NEAR(result.loudness.BalanceLufs(), after.BalanceLufs(), 0.05f);
            EXPECT_EQ(result.shortfallLu, 0.0f);
        }
    }
}

// A lone spike over a quiet bed cannot be raised to the target by gain alone: the limiter takes the spike down
// and the clip still never passes the true-peak ceiling; what it could not reach is reported.
TEST(Leveller, PeaksNeverPassTheCeilingAndAShortfallIsReported) {
    AudioBuffer b = Tone(600.0f, 0.001f, 0.5f);
    for (int i = 0; i < 30; ++i) b.samples[static_cast<std::size_t>(kSampleRate / 4 + i)] = (i % 2 ? -0.9f : 0.9f);
    const LevelResult result = Level(b, Category::impact, 0.0f);
    const Loudness after = MeasureLoudness(b, Loudness::Measure::momentaryMax);
    EXPECT_LE(after.truePeakDb, kTruePeakCeilingDb + 0.01f);
    EXPECT_GT(result.shortfallLu, 0.0f);
    EXPECT_NEAR(after.BalanceLufs() + result.shortfallLu, CategoryTargetLufs(Category::impact), 0.2f);
}

TEST(Leveller, SilenceStaysSilent) {
    AudioBuffer b{1, std::vector<float>(kSampleRate / 2, 0.0f)};
    const LevelResult result = Level(b, Category::ui, 0.0f);
    EXPECT_EQ(result.gainDb, 0.0f);
    for (float s : b.samples) ASSERT_EQ(s, 0.0f);
}

}  // namespace
}  // namespace synth

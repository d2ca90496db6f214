#include "tools/synth/PeakLimiter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/tools/SignalMeasures.hpp"

namespace synth {
namespace {

// A quiet tone with one loud burst in the middle, in one or two channels (the burst in the last one only).
AudioBuffer ToneWithBurst(int channels) {
    AudioBuffer b{channels, {}};
    for (int i = 0; i < kSampleRate / 2; ++i) {
        const bool burst = i >= kSampleRate / 4 && i < kSampleRate / 4 + 200;
        const float tone =
            0.2f * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * static_cast<float>(i) / kSampleRate);
        for (int c = 0; c < channels; ++c) b.samples.push_back(burst && c == channels - 1 ? 1.6f : tone);
    }
    return b;
}

TEST(PeakLimiter, HoldsTheCeilingAndLeavesTheRestAlone) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        AudioBuffer b = ToneWithBurst(channels);
        const AudioBuffer original = b;
        LimitPeaks(b, {0.5f});
        EXPECT_LE(test::Peak(b.samples), 0.5f + 1e-6f);
        // Well before the burst and once the release is over, the tone is untouched.
        const auto early = static_cast<std::size_t>(kSampleRate / 8 * channels);
        const auto late = static_cast<std::size_t>((kSampleRate / 4 + 200 + kSampleRate / 10) * channels);
        EXPECT_FLOAT_EQ(b.samples[early], original.samples[early]);
        EXPECT_NEAR(b.samples[late], original.samples[late], 0.01f * 0.2f);
        // Both channels take the same gain, so the quiet one dips with the loud one.
        if (channels == 2) {
            const auto at = static_cast<std::size_t>(kSampleRate / 4 + 100) * 2;
            EXPECT_NEAR(b.samples[at] / original.samples[at], b.samples[at + 1] / original.samples[at + 1], 1e-4f);
        }
    }
}

// The gain starts falling before the peak, so the limited signal has no step where the burst begins.
TEST(PeakLimiter, TurnsDownAheadOfThePeak) {
    AudioBuffer b = ToneWithBurst(1);
    const AudioBuffer original = b;
    LimitPeaks(b, {0.5f, 0.0015f, 0.04f});
    const auto before = static_cast<std::size_t>(kSampleRate / 4 - 20);
    EXPECT_LT(std::fabs(b.samples[before]), std::fabs(original.samples[before]));
}

TEST(PeakLimiter, ASignalUnderTheCeilingIsUnchanged) {
    AudioBuffer b = ToneWithBurst(1);
    for (float& s : b.samples) s *= 0.25f;
    const AudioBuffer original = b;
    LimitPeaks(b, {0.5f});
    EXPECT_EQ(b.samples, original.samples);
}

}  // namespace
}  // namespace synth

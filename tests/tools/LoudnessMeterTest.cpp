#include "tools/synth/LoudnessMeter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace synth {
namespace {

AudioBuffer Sine(float hz, float amplitude, float seconds, int channels = 1) {
    AudioBuffer b{channels, {}};
    const auto frames = static_cast<std::size_t>(seconds * kSampleRate);
    for (std::size_t i = 0; i < frames; ++i) {
        const float s =
            amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / kSampleRate);
        for (int c = 0; c < channels; ++c) b.samples.push_back(s);
    }
    return b;
}

// EBU R 128 reference points: a full-scale 1 kHz sine in both channels reads 0 LUFS (K-weighting is +0.7 dB there,
// which the -0.691 offset cancels), so one channel reads -3 LU and -20 dB of level reads 20 LU less.
TEST(LoudnessMeter, ASineReadsItsReferenceLoudness) {
    const struct {
        int channels;
        float amplitude;
        float lufs;
    } cases[] = {{2, 1.0f, 0.0f}, {1, 1.0f, -3.01f}, {1, 0.1f, -23.01f}, {2, 0.1f, -20.0f}};
    for (const auto& c : cases) {
        const AudioBuffer b = Sine(997.0f, c.amplitude, 3.0f, c.channels);
        for (auto measure : {Loudness::Measure::integrated, Loudness::Measure::momentaryMax}) {
            const Loudness l = MeasureLoudness(b, measure);
            EXPECT_NEAR(l.fullBandLufs, c.lufs, 0.2f) << c.channels << " channels, amplitude " << c.amplitude;
            EXPECT_NEAR(l.truePeakDb, 20.0f * std::log10(c.amplitude), 0.1f);
        }
    }
}

// The small-speaker figure keeps the mids and loses the bass: two octaves under the cut-off, a second-order
// high-pass takes about 24 dB.
TEST(LoudnessMeter, TheHighPassedFigureDropsTheBassNotTheMids) {
    const Loudness mid = MeasureLoudness(Sine(1000.0f, 0.5f, 2.0f), Loudness::Measure::integrated);
    EXPECT_NEAR(mid.highPassedLufs, mid.fullBandLufs, 0.3f);
    const Loudness bass = MeasureLoudness(Sine(75.0f, 0.5f, 2.0f), Loudness::Measure::integrated);
    EXPECT_NEAR(bass.fullBandLufs - bass.highPassedLufs, 24.0f, 1.5f);
}

// A click shorter than the 400 ms window counts as that window with silence around it: a tenth of the time is
// 10 LU under the same tone held.
TEST(LoudnessMeter, AShortClipIsMeasuredOverTheFullMomentaryWindow) {
    const Loudness held = MeasureLoudness(Sine(1000.0f, 0.5f, 1.0f), Loudness::Measure::momentaryMax);
    const Loudness click = MeasureLoudness(Sine(1000.0f, 0.5f, 0.04f), Loudness::Measure::momentaryMax);
    EXPECT_NEAR(held.fullBandLufs - click.fullBandLufs, 10.0f, 0.5f);
}

TEST(LoudnessMeter, SilenceAndNothingReadAsTheFloor) {
    const AudioBuffer silent{1, std::vector<float>(kSampleRate, 0.0f)};
    for (const AudioBuffer& b : {silent, AudioBuffer{1, {}}}) {
        const Loudness l = MeasureLoudness(b, Loudness::Measure::momentaryMax);
        EXPECT_LE(l.fullBandLufs, -70.0f);
        EXPECT_LE(l.highPassedLufs, -70.0f);
        EXPECT_LE(l.BalanceLufs(), -70.0f);
    }
}

}  // namespace
}  // namespace synth

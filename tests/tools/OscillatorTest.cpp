#include "tools/synth/Oscillator.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "tests/tools/SignalMeasures.hpp"

namespace synth {
namespace {

std::vector<float> Generate(Oscillator& oscillator, float hz, int samples) {
    std::vector<float> out;
    for (int i = 0; i < samples; ++i) out.push_back(oscillator.Next(hz));
    return out;
}

struct WaveCase {
    Wave wave;
    float duty;
    float hz;
};

class OscillatorWaves : public testing::TestWithParam<WaveCase> {};

TEST_P(OscillatorWaves, RunsAtItsFrequencyWithinUnitRangeAroundZero) {
    const WaveCase c = GetParam();
    Oscillator oscillator(c.wave, c.duty);
    const std::vector<float> samples = Generate(oscillator, c.hz, kSampleRate);
    EXPECT_NEAR(test::ZeroCrossingHz(samples), c.hz, 2.0f);
    // The band-limited edges overshoot a little, never by much.
    EXPECT_LE(test::Peak(samples), 1.1f);
    EXPECT_GT(test::Rms(samples), 0.3f);
    double mean = 0.0;
    for (float s : samples) mean += s;
    EXPECT_NEAR(mean / samples.size(), 0.0, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Tonal, OscillatorWaves,
                         testing::Values(WaveCase{Wave::sine, 0.5f, 440.0f}, WaveCase{Wave::square, 0.5f, 220.0f},
                                         WaveCase{Wave::square, 0.25f, 1000.0f}, WaveCase{Wave::saw, 0.5f, 110.0f},
                                         WaveCase{Wave::triangle, 0.5f, 3000.0f}));

TEST(Oscillator, PhaseOffsetShiftsTheReadingWithoutMovingThePhase) {
    Oscillator plain(Wave::sine);
    Oscillator shifted(Wave::sine);
    // A quarter cycle turns sine into cosine.
    EXPECT_NEAR(shifted.Next(100.0f, 0.25f), 1.0f, 1e-4f);
    EXPECT_NEAR(plain.Next(100.0f), 0.0f, 1e-4f);
    // Both advanced by the same phase, so without offsets they agree again.
    EXPECT_NEAR(shifted.Next(100.0f), plain.Next(100.0f), 1e-5f);
}

TEST(Oscillator, SawHasFewerAliasesThanANaiveSaw) {
    // At 5 kHz the naive saw's 5th harmonic (25 kHz) folds back to 19.1 kHz; the band-limited one keeps it small.
    Oscillator saw(Wave::saw);
    const std::vector<float> samples = Generate(saw, 5000.0f, kSampleRate);
    std::vector<float> naive;
    for (int i = 0; i < kSampleRate; ++i) {
        const double t = static_cast<double>(i) * 5000.0 / kSampleRate;
        naive.push_back(static_cast<float>(2.0 * (t - static_cast<long>(t)) - 1.0));
    }
    const float alias = test::ToneAmplitude(samples, 19100.0f);
    const float naiveAlias = test::ToneAmplitude(naive, 19100.0f);
    EXPECT_LT(alias, naiveAlias * 0.5f);
}

}  // namespace
}  // namespace synth

/*
 * Measures how the filter treats steady tones and whether it stays bounded at an extreme cutoff.
 * GainDb feeds a sine through a new stage and reads the level that comes out. Each GainCase sets a
 * filter, a tone and the range its gain must fall in, and the parameterised test runs once for
 * each case.
 */
#include "tools/synth/FilterStage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "tests/tools/SignalMeasures.hpp"

namespace synth {
namespace {

// Gain in dB of the filter for a steady sine, measured after the filter has settled.
float GainDb(Filter::Type type, float cutoffHz, float q, float toneHz) {
    FilterStage stage(type);
    stage.Configure(cutoffHz, q);
    std::vector<float> out;
    // Half a second of input at amplitude 1, so the output level in dB is the gain itself.
    for (int i = 0; i < kSampleRate / 2; ++i) {
        const float x = std::sin(2.0f * std::numbers::pi_v<float> * toneHz * static_cast<float>(i) / kSampleRate);
        out.push_back(stage.Process(x));
    }
    // Drops the first quarter of a second, where the filter is still responding to the sudden
    // start of the tone, and measures the rest.
    const std::span<const float> settled(out.data() + kSampleRate / 4, out.size() - kSampleRate / 4);
    return test::ToDb(test::ToneAmplitude(settled, toneHz));
}

struct GainCase {
    Filter::Type type;
    float cutoffHz;
    float q;
    float toneHz;
    float minDb;
    float maxDb;
};

class FilterGains : public testing::TestWithParam<GainCase> {};

TEST_P(FilterGains, PassesAndStopsWhereItShould) {
    const GainCase c = GetParam();
    const float db = GainDb(c.type, c.cutoffHz, c.q, c.toneHz);
    EXPECT_GE(db, c.minDb);
    EXPECT_LE(db, c.maxDb);
}

// The ranges follow from the slopes. A q of 5 gives 20 * log10(5), about 14 dB, at the cutoff. For
// the one-pole filters, 8000 Hz is four octaves above 500 Hz, so about -24 dB, and 50 Hz is a
// decade below, so about -20 dB.
INSTANTIATE_TEST_SUITE_P(Responses, FilterGains,
                         testing::Values(
                             // Second-order: -3 dB at the cutoff with Butterworth q, about -40 dB a decade beyond.
                             GainCase{Filter::Type::lowpass, 1000.0f, 0.7071f, 100.0f, -0.5f, 0.5f},
                             GainCase{Filter::Type::lowpass, 1000.0f, 0.7071f, 1000.0f, -3.5f, -2.5f},
                             GainCase{Filter::Type::lowpass, 1000.0f, 0.7071f, 10000.0f, -45.0f, -36.0f},
                             GainCase{Filter::Type::lowpass, 1000.0f, 5.0f, 1000.0f, 13.0f, 15.0f},  // resonance
                             GainCase{Filter::Type::highpass, 1000.0f, 0.7071f, 10000.0f, -0.5f, 0.5f},
                             GainCase{Filter::Type::highpass, 1000.0f, 0.7071f, 100.0f, -45.0f, -36.0f},
                             GainCase{Filter::Type::bandpass, 2000.0f, 2.0f, 2000.0f, -0.5f, 0.5f},
                             GainCase{Filter::Type::bandpass, 2000.0f, 2.0f, 200.0f, -30.0f, -18.0f},
                             GainCase{Filter::Type::bandpass, 2000.0f, 2.0f, 15000.0f, -30.0f, -15.0f},
                             // One-pole: -6 dB an octave.
                             GainCase{Filter::Type::lowpass1, 500.0f, 0.0f, 50.0f, -0.5f, 0.1f},
                             GainCase{Filter::Type::lowpass1, 500.0f, 0.0f, 8000.0f, -26.0f, -20.0f},
                             GainCase{Filter::Type::highpass1, 500.0f, 0.0f, 8000.0f, -0.5f, 0.1f},
                             GainCase{Filter::Type::highpass1, 500.0f, 0.0f, 50.0f, -22.0f, -18.0f}));

TEST(FilterStage, CutoffsPastNyquistAreClampedNotUnstable) {
    FilterStage stage(Filter::Type::lowpass);
    stage.Configure(30000.0f, 0.7071f);
    float peak = 0.0f;
    // Flipping the sign on each sample is the fastest signal the sample rate can carry. An
    // unstable filter would let the output grow over the 4096 samples, so a peak below 2 shows
    // that it stayed bounded.
    for (int i = 0; i < 4096; ++i) peak = std::fmax(peak, std::fabs(stage.Process(i % 2 ? 1.0f : -1.0f)));
    EXPECT_LT(peak, 2.0f);
}

}  // namespace
}  // namespace synth

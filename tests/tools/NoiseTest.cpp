/*
 * Checks the noise generator by statistics rather than by stored samples: repeatability per seed,
 * spectral tilt and level. Generate turns a configured generator into a block of samples, and
 * HighShare reduces such a block to one number, so that colours can be ranked against each other.
 */
#include "tools/synth/Noise.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/tools/SignalMeasures.hpp"
#include "tools/synth/FilterStage.hpp"

namespace synth {
namespace {

// The generator is taken by value, so each call starts from the state it was constructed with.
std::vector<float> Generate(Noise noise, int samples) {
    std::vector<float> out;
    for (int i = 0; i < samples; ++i) out.push_back(noise.Next());
    return out;
}

// Share of the energy above 5 kHz.
float HighShare(const std::vector<float>& samples) {
    FilterStage highpass(Filter::Type::highpass);
    highpass.Configure(5000.0f, 0.7071f);
    std::vector<float> high;
    for (float s : samples) high.push_back(highpass.Process(s));
    const float all = test::Rms(samples);
    const float h = test::Rms(high);
    // Energy goes with the square of the RMS level, so the ratio is squared: half the level above
    // the cut-off is a quarter of the energy.
    return h * h / (all * all);
}

TEST(Noise, SameSeedGivesTheSameSamplesAndOtherSeedsDiffer) {
    for (Wave wave : {Wave::white, Wave::pink, Wave::brown, Wave::crackle}) {
        const std::vector<float> a = Generate(Noise(wave, 7, 300.0f), 4096);
        EXPECT_EQ(a, Generate(Noise(wave, 7, 300.0f), 4096));
        EXPECT_LT(std::fabs(test::Correlation(a, Generate(Noise(wave, 8, 300.0f), 4096))), 0.2f);
    }
}

TEST(Noise, ColoursTiltTowardsTheLowEnd) {
    const float white = HighShare(Generate(Noise(Wave::white, 3), kSampleRate));
    const float pink = HighShare(Generate(Noise(Wave::pink, 3), kSampleRate));
    const float brown = HighShare(Generate(Noise(Wave::brown, 3), kSampleRate));
    // White noise is flat: the band above 5 kHz holds about (22.05 - 5) / 22.05 of the energy.
    EXPECT_NEAR(white, 0.77f, 0.05f);
    // The limits are chained: with white near 0.77, pink must stay below about 0.39 and brown
    // below half of whatever pink measured.
    EXPECT_LT(pink, white * 0.5f);
    EXPECT_LT(brown, pink * 0.5f);
}

TEST(Noise, StaysWithinRangeAndCrackleIsMostlySilent) {
    for (Wave wave : {Wave::white, Wave::pink, Wave::brown, Wave::crackle}) {
        EXPECT_LE(test::Peak(Generate(Noise(wave, 11, 50.0f), kSampleRate)), 1.5f) << static_cast<int>(wave);
    }
    const std::vector<float> crackle = Generate(Noise(Wave::crackle, 11, 50.0f), kSampleRate);
    int quiet = 0;
    // The comparison adds 1 for each near-silent sample; more than 80% of the second must be that
    // quiet.
    for (float s : crackle) quiet += std::fabs(s) < 0.01f;
    EXPECT_GT(quiet, kSampleRate * 8 / 10);
    // Without this, a generator that put out nothing at all would pass the quietness check.
    EXPECT_GT(test::Peak(crackle), 0.3f);
}

}  // namespace
}  // namespace synth

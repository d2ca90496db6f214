#include "tools/synth/FormantBank.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "tests/tools/SignalMeasures.hpp"
#include "tools/synth/Oscillator.hpp"

namespace synth {
namespace {

// A 110 Hz buzz through a vowel, steady for half a second; the last quarter second is measured.
std::vector<float> Sung(Vowel from, Vowel to, float mix) {
    Oscillator saw(Wave::saw, 0.5f);
    FormantBank bank;
    bank.Configure(from, to, mix);
    std::vector<float> out;
    for (int i = 0; i < kSampleRate / 2; ++i) out.push_back(bank.Process(saw.Next(110.0f, 0.0f)));
    return std::vector<float>(out.end() - kSampleRate / 4, out.end());
}

// Which harmonics a vowel lifts is what tells "a" from "i": an open "a" is strong near 770 Hz (its first formant)
// and weak near 2310 Hz; a closed "i" has its second formant up there and little at 770 Hz.
TEST(FormantBank, EachVowelLiftsItsOwnHarmonics) {
    const std::vector<float> a = Sung(Vowel::a, Vowel::a, 0.0f);
    const std::vector<float> i = Sung(Vowel::i, Vowel::i, 0.0f);
    const float aLow = test::ToneAmplitude(a, 770.0f), aHigh = test::ToneAmplitude(a, 2310.0f);
    const float iLow = test::ToneAmplitude(i, 770.0f), iHigh = test::ToneAmplitude(i, 2310.0f);
    EXPECT_GT(aLow, 4.0f * aHigh);
    EXPECT_GT(aLow, 4.0f * iLow);
    EXPECT_GT(iHigh, 2.0f * aHigh);
    EXPECT_GT(iHigh / iLow, 4.0f * aHigh / aLow);
}

// Halfway through a glide the first formant sits between the two vowels'.
TEST(FormantBank, AGlideMovesTheFormantsBetweenTheVowels) {
    const std::vector<float> start = Sung(Vowel::a, Vowel::u, 0.0f);
    const std::vector<float> middle = Sung(Vowel::a, Vowel::u, 0.5f);
    const std::vector<float> end = Sung(Vowel::a, Vowel::u, 1.0f);
    // 550 Hz lies between the first formants of "a" (800) and "u" (325): loudest halfway.
    EXPECT_GT(test::ToneAmplitude(middle, 550.0f), test::ToneAmplitude(start, 550.0f));
    EXPECT_GT(test::ToneAmplitude(middle, 550.0f), test::ToneAmplitude(end, 550.0f));
    EXPECT_GT(test::Rms(end), 0.01f);
}

}  // namespace
}  // namespace synth

/*
 * Renders small recipes built in memory and checks the resulting samples by measurement rather
 * than against stored audio. A test takes a voice from Tone, adjusts it, wraps it in a recipe with
 * OneVoice and passes it to Render; Window then cuts out the stretch of time to be measured. Since
 * Render also levels the clip, the effects are judged by ratios between windows, by silence where
 * nothing should sound, or by wide margins, not by exact amplitudes.
 */
#include "tools/synth/Renderer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

#include "tests/tools/SignalMeasures.hpp"
#include "tools/synth/FilterStage.hpp"
#include "tools/synth/LoudnessMeter.hpp"

namespace synth {
namespace {

Voice Tone(Wave wave, float hz, float start, float duration) {
    Voice v;
    v.source.wave = wave;
    // For the noise waves the frequency stays unset and hz is ignored, so callers may pass 0.
    if (wave == Wave::sine || wave == Wave::square || wave == Wave::saw || wave == Wave::triangle) {
        v.source.frequencyHz = hz;
    }
    v.source.densityPerSecond = 400.0f;
    v.startSeconds = start;
    v.durationSeconds = duration;
    v.envelope = Envelope{Envelope::Shape::adsr, 0.005f, 0.05f, 0.8f, 0.05f};
    return v;
}

Recipe OneVoice(Voice voice, float length, int channels = 1) {
    Recipe r;
    r.name = "test";
    r.lengthSeconds = length;
    r.channels = channels;
    r.category = Category::ui;
    r.voices = {voice};
    return r;
}

// Times are cut to whole frames before multiplying by the channel count, so a stereo window starts
// on channel 0. The span points into b, which must outlive it, and from and to must be in order
// and inside the clip.
std::span<const float> Window(const AudioBuffer& b, float from, float to) {
    const auto first = static_cast<std::size_t>(from * kSampleRate) * b.channels;
    const auto last = static_cast<std::size_t>(to * kSampleRate) * b.channels;
    return std::span<const float>(b.samples).subspan(first, last - first);
}

struct ClipCase {
    Wave wave;
    float length;
    int channels;
};

class RenderedClips : public testing::TestWithParam<ClipCase> {};

TEST_P(RenderedClips, HaveTheRecipeLengthAndAreNotSilent) {
    const ClipCase c = GetParam();
    LevelResult level;
    const AudioBuffer b = Render(OneVoice(Tone(c.wave, 330.0f, 0.0f, c.length * 0.8f), c.length, c.channels), &level);
    EXPECT_EQ(b.channels, c.channels);
    EXPECT_EQ(b.Frames(), static_cast<std::int64_t>(std::llround(c.length * kSampleRate)));
    EXPECT_GT(test::ToDb(test::Rms(b.samples)), -30.0f);
    // Levelled by loudness, under the true-peak ceiling; only noise may fall short, and say by how much.
    const Loudness loudness = MeasureLoudness(b, Loudness::Measure::momentaryMax);
    EXPECT_LE(loudness.truePeakDb, kTruePeakCeilingDb + 0.05f);
    // A clip that could not reach its target is expected to miss it by just the reported
    // shortfall: with 2 LU short, the balance must lie 2 LU under the target.
    EXPECT_NEAR(loudness.BalanceLufs(), CategoryTargetLufs(Category::ui) - level.shortfallLu, 0.5f);
    // Compares enumerator values, so reordering Wave changes which cases are held to this.
    if (c.wave <= Wave::triangle) EXPECT_LT(level.shortfallLu, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Waves, RenderedClips,
                         testing::Values(ClipCase{Wave::sine, 0.25f, 1}, ClipCase{Wave::square, 1.0f, 2},
                                         ClipCase{Wave::saw, 0.1f, 1}, ClipCase{Wave::triangle, 0.5f, 2},
                                         ClipCase{Wave::white, 0.3f, 1}, ClipCase{Wave::pink, 0.3f, 2},
                                         ClipCase{Wave::brown, 0.3f, 1}, ClipCase{Wave::crackle, 0.3f, 1}));

// Share of the energy above 5 kHz.
float HighShare(std::span<const float> samples) {
    FilterStage highpass(Filter::Type::highpass);
    highpass.Configure(5000.0f, 0.7071f);
    std::vector<float> high;
    for (float s : samples) high.push_back(highpass.Process(s));
    const float all = test::Rms(samples);
    const float h = test::Rms(high);
    // Both RMS values cover the same number of samples, so the ratio of their squares is the ratio
    // of energies, and the clip's level cancels out. Silent input would give 0/0.
    return h * h / (all * all);
}

// White noise has equal energy per hertz, so most of it lies above 5 kHz until the 1 kHz low-pass
// is added. A factor of 100 in energy is 20 dB.
TEST(Renderer, LowPassRemovesHighFrequencyEnergy) {
    Voice noise = Tone(Wave::white, 0.0f, 0.0f, 0.5f);
    const float open = HighShare(Render(OneVoice(noise, 0.5f)).samples);
    noise.filters = {Filter{Filter::Type::lowpass, 1000.0f, std::nullopt, 0.7071f, Vowel::a, std::nullopt}};
    const float filtered = HighShare(Render(OneVoice(noise, 0.5f)).samples);
    EXPECT_GT(open, 0.6f);
    EXPECT_LT(filtered, open / 100.0f);
}

// The cutoff falls from 12 kHz to 300 Hz, so the early window must hold a far larger high share
// than the late one.
TEST(Renderer, FilterSweepMovesTheBrightnessOverTheNote) {
    Voice noise = Tone(Wave::white, 0.0f, 0.0f, 1.0f);
    noise.filters = {Filter{Filter::Type::lowpass, 12000.0f, 300.0f, 0.7071f, Vowel::a, std::nullopt}};
    const AudioBuffer b = Render(OneVoice(noise, 1.0f));
    EXPECT_GT(HighShare(Window(b, 0.05f, 0.2f)), 10.0f * HighShare(Window(b, 0.8f, 0.95f)));
}

TEST(Renderer, EnvelopeShapesTheLoudness) {
    Voice hit = Tone(Wave::sine, 440.0f, 0.0f, 1.0f);
    hit.envelope = Envelope{Envelope::Shape::exponential, 0.001f, 0.5f, 0.0f, 0.0f};
    // Both windows come from one clip and carry the same levelling gain, so it drops out of the
    // difference in dB.
    const AudioBuffer b = Render(OneVoice(hit, 1.0f));
    const float early = test::Rms(Window(b, 0.0f, 0.1f));
    const float late = test::Rms(Window(b, 0.5f, 0.6f));
    // -60 dB over 0.5 s, and the two windows are the same shape half a second apart.
    EXPECT_NEAR(test::ToDb(late) - test::ToDb(early), -60.0f, 1.0f);
}

TEST(Renderer, SlideEndsAtTheTargetPitch) {
    Voice tone = Tone(Wave::sine, 500.0f, 0.0f, 1.0f);
    tone.source.slideSemitones = 12.0f;
    tone.source.slideSeconds = 0.5f;
    const AudioBuffer b = Render(OneVoice(tone, 1.0f));
    // Twelve semitones double 500 Hz to 1000 Hz. In 20 ms one crossing more or less shifts the
    // result by 50 Hz, hence the wide tolerance.
    EXPECT_NEAR(test::ZeroCrossingHz(Window(b, 0.0f, 0.02f)), 510.0f, 60.0f);
    // The slide is over at 0.5 s, and a 0.3 s window resolves about 3 Hz, so the tolerance can be
    // tight.
    EXPECT_NEAR(test::ZeroCrossingHz(Window(b, 0.6f, 0.9f)), 1000.0f, 10.0f);
}

TEST(Renderer, VoicesStartAtTheirOffsetAndRepeat) {
    Voice blip = Tone(Wave::sine, 880.0f, 0.1f, 0.05f);
    blip.repeatCount = 3;
    blip.repeatIntervalSeconds = 0.2f;
    const AudioBuffer b = Render(OneVoice(blip, 0.8f));
    EXPECT_EQ(test::Peak(Window(b, 0.0f, 0.099f)), 0.0f);
    for (float start : {0.1f, 0.3f, 0.5f}) {
        EXPECT_GT(test::Rms(Window(b, start, start + 0.05f)), 0.1f) << start;
        // For the first blip this is 0.21 to 0.29 s: after its release and before the next start
        // at 0.3 s.
        EXPECT_LT(test::Rms(Window(b, start + 0.11f, start + 0.19f)), 1e-4f) << start;
    }
    // A fourth blip would start at 0.7 s, so silence here shows that repeatCount includes the
    // first one.
    EXPECT_LT(test::Rms(Window(b, 0.7f, 0.8f)), 1e-4f);
}

TEST(Renderer, LoopsWrapTailsToTheStartAndClipsDoNot) {
    Voice late = Tone(Wave::sine, 440.0f, 0.9f, 0.3f);
    Recipe recipe = OneVoice(late, 1.0f);
    const AudioBuffer cut = Render(recipe);
    EXPECT_EQ(test::Peak(Window(cut, 0.0f, 0.1f)), 0.0f);
    // The end is faded rather than cut.
    EXPECT_LT(std::fabs(cut.samples.back()), 1e-3f);
    recipe.loop = true;
    const AudioBuffer looped = Render(recipe);
    // The voice runs from 0.9 to 1.2 s in a 1 s loop, so its last 0.2 s land at the start and
    // cover this window.
    EXPECT_GT(test::Rms(Window(looped, 0.0f, 0.15f)), 0.1f);
}

TEST(Renderer, PanPlacesTheVoice) {
    Voice left = Tone(Wave::sine, 440.0f, 0.0f, 0.2f);
    left.pan = -1.0f;
    const AudioBuffer b = Render(OneVoice(left, 0.3f, 2));
    EXPECT_GT(test::Rms(test::Channel(b.samples, 2, 0)), 0.1f);
    EXPECT_LT(test::Rms(test::Channel(b.samples, 2, 1)), 1e-4f);
}

TEST(Renderer, DelayEchoesAfterItsTime) {
    Voice click = Tone(Wave::sine, 1000.0f, 0.0f, 0.02f);
    click.envelope = Envelope{Envelope::Shape::exponential, 0.001f, 0.02f, 0.0f, 0.0f};
    Recipe recipe = OneVoice(click, 1.0f);
    // The temporary clip lives until the end of the full expression, so the span is still valid
    // while Rms reads it.
    const float before = test::Rms(Window(Render(recipe), 0.3f, 0.33f));
    recipe.delay = Delay{0.3f, 0.5f, 0.5f};
    const AudioBuffer echoed = Render(recipe);
    EXPECT_LT(before, 1e-5f);
    EXPECT_GT(test::Rms(Window(echoed, 0.3f, 0.33f)), 0.05f);
    // Silence between the click and 0.3 s shows a separate echo, not a smear.
    EXPECT_LT(test::Rms(Window(echoed, 0.1f, 0.25f)), 1e-4f);
}

// The click is long over by 0.5 s, so what sounds there is reverb. Correlation ignores gain: a
// voice that is merely panned gives scaled copies that correlate at 1, so a value under 0.95 needs
// two different waveforms.
TEST(Renderer, ReverbAddsATail) {
    Voice click = Tone(Wave::white, 0.0f, 0.0f, 0.02f);
    Recipe recipe = OneVoice(click, 1.5f, 2);
    recipe.reverb = Reverb{0.8f, 0.3f, 0.5f};
    const AudioBuffer b = Render(recipe);
    EXPECT_GT(test::ToDb(test::Rms(Window(b, 0.5f, 0.6f))), -50.0f);
    // Two sides that differ: the reverb is stereo.
    EXPECT_LT(test::Correlation(test::Channel(b.samples, 2, 0), test::Channel(b.samples, 2, 1)), 0.95f);
}

// The samples are compared exactly, so noise and reverb must not depend on the clock or on state
// left by an earlier render.
TEST(Renderer, SameRecipeRendersTheSameClip) {
    Recipe recipe = OneVoice(Tone(Wave::pink, 0.0f, 0.0f, 0.3f), 0.4f, 2);
    recipe.reverb = Reverb{};
    EXPECT_EQ(Render(recipe).samples, Render(recipe).samples);
}

}  // namespace
}  // namespace synth

/*
 * Measures a clip by feeding its interleaved samples to libebur128. MeasureLoudness runs Loudest
 * twice, on the samples as they are and on a high-passed copy, and takes the true peak from the
 * unfiltered samples. Each measurement creates its own library state, so no history carries over
 * from one to the next. Results that are silent or cannot be computed come back as the -70 floor
 * instead of minus infinity, which keeps later arithmetic on them finite.
 */
#include "tools/synth/LoudnessMeter.hpp"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "tools/synth/FilterStage.hpp"

namespace synth {
namespace {

constexpr float kSilenceLufs = -70.0f;
// Momentary loudness is refreshed every 10 ms; the loudest window is what a listener takes as the clip's level.
constexpr std::size_t kBlockFrames = kSampleRate / 100;
constexpr std::size_t kMomentaryFrames = kSampleRate * 4 / 10;

// ebur128_destroy takes the address of the pointer and nulls it; here that is the deleter's own
// copy.
struct StateDeleter {
    void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};
using State = std::unique_ptr<ebur128_state, StateDeleter>;

// Minus infinity, which the library gives for silence, and figures below the floor both become
// -70.
float Floor(double lufs) {
    return std::isfinite(lufs) ? std::max(static_cast<float>(lufs), kSilenceLufs) : kSilenceLufs;
}

// Divides by channels, so it must be at least 1; MeasureLoudness checks that before calling.
float Loudest(const std::vector<float>& samples, int channels, Loudness::Measure measure) {
    const int mode = measure == Loudness::Measure::integrated ? EBUR128_MODE_I : EBUR128_MODE_M;
    State state(ebur128_init(static_cast<unsigned>(channels), kSampleRate, mode));
    if (!state) return kSilenceLufs;
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    if (measure == Loudness::Measure::integrated) {
        ebur128_add_frames_float(state.get(), samples.data(), frames);
        double lufs = -HUGE_VAL;
        ebur128_loudness_global(state.get(), &lufs);
        return Floor(lufs);
    }
    // Short clips are padded with silence to one full window, so a click is measured as what it is: brief.
    std::vector<float> padded = samples;
    // Only lengthens: a clip over 400 ms keeps its size. A steady 100 ms tone fills a quarter of
    // the window and so reads about 6 LU lower than the same tone held for 400 ms.
    padded.resize(std::max(frames, kMomentaryFrames) * static_cast<std::size_t>(channels), 0.0f);
    const std::size_t total = padded.size() / static_cast<std::size_t>(channels);
    double loudest = -HUGE_VAL;
    for (std::size_t at = 0; at < total; at += kBlockFrames) {
        const std::size_t count = std::min(kBlockFrames, total - at);
        ebur128_add_frames_float(state.get(), padded.data() + at * static_cast<std::size_t>(channels), count);
        // No reading is taken until a whole window has been fed. The first comes after the 40th
        // block of 10 ms, and a clip padded to 400 ms gets exactly that one.
        if (at + count < kMomentaryFrames) continue;
        double lufs = -HUGE_VAL;
        if (ebur128_loudness_momentary(state.get(), &lufs) == EBUR128_SUCCESS) loudest = std::max(loudest, lufs);
    }
    return Floor(loudest);
}

float TruePeakDb(const std::vector<float>& samples, int channels) {
    State state(ebur128_init(static_cast<unsigned>(channels), kSampleRate, EBUR128_MODE_TRUE_PEAK));
    if (!state) return kSilenceLufs;
    ebur128_add_frames_float(state.get(), samples.data(), samples.size() / static_cast<std::size_t>(channels));
    double peak = 0.0;
    for (int c = 0; c < channels; ++c) {
        double channelPeak = 0.0;
        if (ebur128_true_peak(state.get(), static_cast<unsigned>(c), &channelPeak) == EBUR128_SUCCESS) {
            peak = std::max(peak, channelPeak);
        }
    }
    // The library reports a linear amplitude: 1.0 gives 0 dB and 0.5 about -6 dB. Zero has no
    // logarithm, so it takes the floor.
    return peak > 0.0 ? static_cast<float>(20.0 * std::log10(peak)) : kSilenceLufs;
}

std::vector<float> HighPassed(const AudioBuffer& buffer) {
    std::vector<float> out(buffer.samples.size());
    for (int c = 0; c < buffer.channels; ++c) {
        // A fresh filter per channel, because the filter carries state between samples and the
        // channels are interleaved; sharing one would mix left into right. The Q of 0.7071 is what
        // makes a second-order high-pass Butterworth.
        FilterStage filter(Filter::Type::highpass);
        filter.Configure(kSmallSpeakerHz, 0.7071f);
        for (std::size_t i = static_cast<std::size_t>(c); i < out.size();
             i += static_cast<std::size_t>(buffer.channels)) {
            out[i] = filter.Process(buffer.samples[i]);
        }
    }
    return out;
}

}  // namespace

Loudness MeasureLoudness(const AudioBuffer& buffer, Loudness::Measure measure) {
    Loudness result;
    result.measure = measure;
    // Returns the defaults of -70 for an empty buffer, and keeps a channel count of zero away from
    // the divisions further down.
    if (buffer.samples.empty() || buffer.channels < 1) return result;
    result.fullBandLufs = Loudest(buffer.samples, buffer.channels, measure);
    result.highPassedLufs = Loudest(HighPassed(buffer), buffer.channels, measure);
    result.truePeakDb = TruePeakDb(buffer.samples, buffer.channels);
    return result;
}

std::string_view MeasureName(Loudness::Measure measure) {
    return measure == Loudness::Measure::integrated ? "integrated" : "momentary max";
}

}  // namespace synth

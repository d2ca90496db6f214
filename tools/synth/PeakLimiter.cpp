#include "tools/synth/PeakLimiter.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace synth {
namespace {

// The gain each frame needs on its own to stay under the ceiling.
std::vector<float> NeededGain(const AudioBuffer& buffer, float ceiling) {
    const auto frames = static_cast<std::size_t>(buffer.Frames());
    const auto channels = static_cast<std::size_t>(buffer.channels);
    std::vector<float> gain(frames, 1.0f);
    for (std::size_t f = 0; f < frames; ++f) {
        float peak = 0.0f;
        for (std::size_t c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(buffer.samples[f * channels + c]));
        if (peak > ceiling) gain[f] = ceiling / peak;
    }
    return gain;
}

// Smallest value in [i, i + window) for every i (a monotonic queue).
std::vector<float> ForwardMinimum(const std::vector<float>& in, std::size_t window) {
    std::vector<float> out(in.size());
    std::deque<std::size_t> queue;
    for (std::size_t k = in.size(); k-- > 0;) {
        while (!queue.empty() && in[queue.back()] >= in[k]) queue.pop_back();
        queue.push_back(k);
        while (queue.front() >= k + window) queue.pop_front();
        out[k] = in[queue.front()];
    }
    return out;
}

}  // namespace

void LimitPeaks(AudioBuffer& buffer, const LimiterSettings& settings) {
    const std::vector<float> needed = NeededGain(buffer, settings.ceiling);
    const auto lookAhead = std::max<std::size_t>(1, static_cast<std::size_t>(settings.lookAheadSeconds * kSampleRate));
    const std::vector<float> floor = ForwardMinimum(needed, lookAhead);
    const float recover = 1.0f - std::exp(-1.0f / (settings.releaseSeconds * kSampleRate));
    // The fall is a ramp over the look-ahead (the mean of the floor ahead); the rise a smooth release. Both stay at or
    // under what every frame needs, so the ceiling holds exactly.
    float ramp = 0.0f;
    std::vector<float> gain(floor.size(), 1.0f);
    float released = 1.0f;
    for (std::size_t f = 0; f < floor.size(); ++f) {
        ramp += floor[f];
        if (f >= lookAhead) ramp -= floor[f - lookAhead];
        const float window = static_cast<float>(std::min(f + 1, lookAhead));
        const float falling = (ramp + static_cast<float>(lookAhead) - window) / static_cast<float>(lookAhead);
        released = std::min(released + recover * (1.0f - released), falling);
        gain[f] = std::min(released, needed[f]);
    }
    const auto channels = static_cast<std::size_t>(buffer.channels);
    for (std::size_t f = 0; f < gain.size(); ++f) {
        for (std::size_t c = 0; c < channels; ++c) buffer.samples[f * channels + c] *= gain[f];
    }
}

}  // namespace synth

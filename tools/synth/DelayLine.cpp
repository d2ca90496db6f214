/*
 * Adds a feedback echo to an output buffer through ring buffers that share one position and keep
 * their contents between calls.
 */
#include "tools/synth/DelayLine.hpp"

#include <algorithm>
#include <cmath>

namespace synth {

DelayLine::DelayLine(const Delay& settings, int channels) : settings_(settings), channels_(channels) {
    // At least one frame, so the position is always a valid index. A time of 0.25 s gives 11025
    // frames.
    const auto length = static_cast<std::size_t>(std::max(1.0f, std::round(settings.timeSeconds * kSampleRate)));
    left_.assign(length, 0.0f);
    right_.assign(length, 0.0f);
}

void DelayLine::Process(std::span<const float> send, std::span<float> out) {
    const std::size_t length = left_.size();
    const float feedback = settings_.feedback;
    for (std::size_t i = 0; i < send.size(); ++i) {
        // Read before the slot is overwritten, which makes the delay exactly one buffer length.
        const float l = left_[position_];
        const float r = right_[position_];
        if (channels_ == 2) {
            left_[position_] = send[i] + r * feedback;
            right_[position_] = l;  // ping-pong: what left the left side comes back on the right
            out[2 * i] += l * settings_.mix;
            out[2 * i + 1] += r * settings_.mix;
        } else {
            left_[position_] = send[i] + l * feedback;
            out[i] += l * settings_.mix;
        }
        if (++position_ == length) position_ = 0;
    }
}

}  // namespace synth

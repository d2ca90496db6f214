#pragma once

#include <cstdint>
#include <vector>

namespace synth {

/// Interleaved float samples at the synthesizer's rate.
struct AudioBuffer {
    int channels = 1;
    std::vector<float> samples;

    std::int64_t Frames() const { return static_cast<std::int64_t>(samples.size()) / channels; }
};

}  // namespace synth

#pragma once
// Feedback echo for a send bus. In stereo the repeats alternate between the sides.

#include <span>
#include <vector>

#include "tools/synth/Recipe.hpp"

namespace synth {

class DelayLine {
  public:
    DelayLine(const Delay& settings, int channels);

    /// Reads the mono send, adds the wet signal (scaled by mix) to the interleaved output. Called again with the
    /// same send, it continues from where it stopped, which is how loops carry their echo tail into the start.
    void Process(std::span<const float> send, std::span<float> interleavedOut);

  private:
    Delay settings_;
    int channels_;
    std::vector<float> left_;
    std::vector<float> right_;
    std::size_t position_ = 0;
};

}  // namespace synth

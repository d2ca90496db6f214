#pragma once
// A Schroeder-Moorer reverb (eight damped combs into four all-passes per side), tuned for 44.1 kHz.

#include <span>
#include <vector>

#include "tools/synth/Recipe.hpp"

namespace synth {

class ReverbProcessor {
  public:
    ReverbProcessor(const Reverb& settings, int channels);

    /// Reads the mono send, adds the wet signal (scaled by mix) to the interleaved output. Calling it again carries
    /// the tail on, as DelayLine does.
    void Process(std::span<const float> send, std::span<float> interleavedOut);

  private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t position = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> buffer;
        std::size_t position = 0;
    };
    struct Side {
        std::vector<Comb> combs;
        std::vector<AllPass> allPasses;
    };
    float ProcessSide(Side& side, float input);

    Reverb settings_;
    int channels_;
    float feedback_;
    float damping_;
    Side sides_[2];
};

}  // namespace synth

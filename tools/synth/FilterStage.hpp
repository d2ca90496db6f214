#pragma once
// One filter of a voice's chain: an RBJ biquad (low, high, band pass) or a one-pole low/high pass.

#include "tools/synth/Recipe.hpp"

namespace synth {

class FilterStage {
  public:
    explicit FilterStage(Filter::Type type);

    /// May be called every few samples while sweeping; the state is kept, so sweeps do not click.
    /// cutoffHz is clamped below Nyquist.
    void Configure(float cutoffHz, float q);
    float Process(float x);

  private:
    Filter::Type type_;
    // Biquad coefficients, normalised by a0, and the transposed direct form II state.
    float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float z1_ = 0.0f, z2_ = 0.0f;
    // One-pole coefficient and state.
    float pole_ = 0.0f;
    float y_ = 0.0f;
};

}  // namespace synth

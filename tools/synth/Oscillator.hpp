#pragma once
// Band-limited periodic waves (PolyBLEP for the edges of square and saw).

#include "tools/synth/Recipe.hpp"

namespace synth {

class Oscillator {
  public:
    /// wave must be tonal (sine, square, saw or triangle); duty is used by square only.
    explicit Oscillator(Wave wave, float duty = 0.5f);

    /// The next sample in -1..1 at this instantaneous frequency. phaseOffsetCycles shifts the read phase (used for
    /// phase modulation) without moving the oscillator's own phase.
    float Next(float frequencyHz, float phaseOffsetCycles = 0.0f);

  private:
    Wave wave_;
    float duty_;
    double phase_ = 0.0;  // cycles, 0..1
};

}  // namespace synth

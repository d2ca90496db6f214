#pragma once
// Seeded noise: the same seed gives the same samples on every machine, so rendered clips are reproducible.

#include <cstdint>

#include "tools/synth/Recipe.hpp"

namespace synth {

class Noise {
  public:
    /// wave must be white, pink, brown or crackle. densityPerSecond is used by crackle only.
    Noise(Wave wave, std::uint32_t seed, float densityPerSecond = 0.0f);

    /// The next sample, roughly within -1..1.
    float Next();

  private:
    /// Uniform in -1..1.
    float White();

    Wave wave_;
    std::uint32_t state_;
    float clickChance_;
    float pink_[7] = {};
    float brown_ = 0.0f;
    float click_ = 0.0f;
};

}  // namespace synth

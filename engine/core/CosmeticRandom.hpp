#pragma once
// The cosmetic random stream: sound variants, music tracks, particles and other pure looks. Nothing drawn here
// may change where anything is or what happens in a battle; in exchange, drawing more or fewer numbers here
// never shifts the gameplay stream (Random).

#include <cstdint>

#include "engine/core/Math.hpp"

namespace engine {

class CosmeticRandom {
  public:
    /// The seed of this stream for a run seeded with `gameplaySeed`: a fixed mix, so the two streams differ.
    static std::uint64_t DeriveSeed(std::uint64_t gameplaySeed);

    /// Restarts this stream only, from DeriveSeed(seed). Random::InitState calls it too.
    static void InitState(std::uint64_t seed);
    /// Uniform integer in [minInclusive, maxInclusive]; both ends can be drawn. Swapped bounds are accepted.
    static int RangeInt(int minInclusive, int maxInclusive);
    /// Uniform float in [min, max].
    static float RangeFloat(float min, float max);
    /// Uniform in [0, 1].
    static float value();
    /// Uniform point inside the unit circle.
    static Vector2 InsideUnitCircle();
};

}  // namespace engine

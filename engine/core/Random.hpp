#pragma once
// The gameplay random stream: every draw that can change a battle (enemy choices, positions, hit pushes, level
// draws) comes from here. A fixed seed and the fixed frame time make a headless battle repeat exactly. Looks and
// sounds draw from CosmeticRandom instead, so changing art or sound never changes a battle.

#include <cstdint>

#include "engine/core/Math.hpp"

namespace engine {

class Random {
  public:
    /// The stream a run starts with when no seed is given.
    static constexpr std::uint64_t kDefaultSeed = 0x5EA257A4Dull;

    /// Restarts this stream from `seed` and the cosmetic stream from a value derived from it.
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

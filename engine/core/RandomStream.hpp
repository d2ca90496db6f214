#pragma once
// One seeded sequence of uniform draws. The generator (std::mt19937_64) has its output fixed by the C++
// standard, and every draw below is mapped from its raw 64-bit words by our own arithmetic, never through a
// standard-library distribution (whose algorithm differs between libraries); the same seed therefore gives the
// same numbers with any compiler and standard library.

#include <cstdint>
#include <random>

#include "engine/core/Math.hpp"

namespace engine {

class RandomStream {
  public:
    explicit RandomStream(std::uint64_t seed) : engine_(seed) {}

    void Seed(std::uint64_t seed) { engine_.seed(seed); }
    /// The next raw 64-bit word of the generator.
    std::uint64_t NextWord() { return engine_(); }
    /// Uniform integer in [minInclusive, maxInclusive], any two ints, both ends drawable; swapped bounds accepted.
    /// Unbiased: a word that would favour low results is drawn again.
    int RangeInt(int minInclusive, int maxInclusive);
    /// Uniform float in [min, max] (swapped bounds accepted); both ends can come out.
    float RangeFloat(float min, float max);
    /// Uniform in [0, 1] on an even grid of 2^24 steps, 0 and 1 included.
    float value();
    /// Uniform point inside the closed unit disc, by rejection from the square around it.
    Vector2 InsideUnitCircle();

  private:
    std::mt19937_64 engine_;
};

}  // namespace engine

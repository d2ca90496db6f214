#include "engine/core/Random.hpp"

#include <random>
#include <utility>

namespace engine {
namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine{Random::kDefaultSeed};
    return engine;
}
}  // namespace

void Random::InitState(std::uint64_t seed) { Engine().seed(seed); }

int Random::RangeInt(int minInclusive, int maxInclusive) {
    if (minInclusive > maxInclusive) std::swap(minInclusive, maxInclusive);
    return std::uniform_int_distribution<int>(minInclusive, maxInclusive)(Engine());
}

float Random::RangeFloat(float min, float max) {
    if (min > max) std::swap(min, max);
    return min + (max - min) * value();
}

float Random::value() {
    // 24 random bits give every float in [0, 1] on an even grid, 1 included.
    return static_cast<float>(Engine()() >> 40) / static_cast<float>((1u << 24) - 1);
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        const Vector2 p{RangeFloat(-1.0f, 1.0f), RangeFloat(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

}  // namespace engine

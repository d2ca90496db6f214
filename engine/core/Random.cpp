/*
 * Forwards each gameplay draw to one shared RandomStream. All callers advance the same sequence,
 * so adding, dropping or reordering a draw changes the numbers that later callers get.
 */
#include "engine/core/Random.hpp"

#include "engine/core/CosmeticRandom.hpp"
#include "engine/core/RandomStream.hpp"

namespace engine {
namespace {
RandomStream& Stream() {
    // Built on first use, so there is no start-up order to respect.
    static RandomStream stream{Random::kDefaultSeed};
    return stream;
}
}  // namespace

void Random::InitState(std::uint64_t seed) {
    Stream().Seed(seed);
    CosmeticRandom::InitState(seed);
}

int Random::RangeInt(int minInclusive, int maxInclusive) { return Stream().RangeInt(minInclusive, maxInclusive); }

float Random::RangeFloat(float min, float max) { return Stream().RangeFloat(min, max); }

float Random::value() { return Stream().value(); }

Vector2 Random::InsideUnitCircle() { return Stream().InsideUnitCircle(); }

}  // namespace engine

/*
 * Forwards each cosmetic draw to one private RandomStream, which InitState restarts from a mixed
 * form of the gameplay seed.
 */
#include "engine/core/CosmeticRandom.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/RandomStream.hpp"

namespace engine {
namespace {
// Built on the first call, so draws made before InitState start from a fixed seed.
RandomStream& Stream() {
    static RandomStream stream{CosmeticRandom::DeriveSeed(Random::kDefaultSeed)};
    return stream;
}
}  // namespace

std::uint64_t CosmeticRandom::DeriveSeed(std::uint64_t gameplaySeed) {
    // The splitmix64 finaliser: neighbouring seeds land far apart, and no seed maps onto itself in practice.
    std::uint64_t z = gameplaySeed + 0x9E3779B97F4A7C15ull;
    // A multiplication carries changes only towards higher bits; the shift before it folds the
    // high bits down so that they reach the low ones too.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void CosmeticRandom::InitState(std::uint64_t seed) { Stream().Seed(DeriveSeed(seed)); }

int CosmeticRandom::RangeInt(int minInclusive, int maxInclusive) {
    return Stream().RangeInt(minInclusive, maxInclusive);
}

float CosmeticRandom::RangeFloat(float min, float max) { return Stream().RangeFloat(min, max); }

float CosmeticRandom::value() { return Stream().value(); }

Vector2 CosmeticRandom::InsideUnitCircle() { return Stream().InsideUnitCircle(); }

}  // namespace engine

/*
 * Checks seeded random numbers in three ways: exact pinned draws, the edges of ranges, and how
 * evenly results spread. The tests of replay and of stream separation go through engine::Random
 * and engine::CosmeticRandom, whose state is shared by the whole process, so they call InitState
 * first. The others build their own engine::RandomStream and leave that shared state alone. Seeds
 * are fixed, so even the statistical tests give the same result on each run, and the order of
 * draws is part of what they check.
 */
#include <array>
#include <climits>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CosmeticRandom.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/RandomStream.hpp"

namespace {

constexpr std::uint64_t kSeed = 20261224;

// The draws of a fixed seed, computed once and pinned: a change here means saved recordings and seeded battles
// no longer replay, on this compiler or on another one.
TEST(RandomStream, FixedSeedGivesThePinnedSequenceOfEveryDraw) {
    // The loops below read on from one stream without reseeding, so an added, removed or reordered
    // draw shifts every expected value after it.
    engine::Random::InitState(kSeed);
    for (int expected : {411, -37, 20, -36, -943, 966}) EXPECT_EQ(engine::Random::RangeInt(-1000, 1000), expected);
    // The full int range has 2^32 outcomes, a count that does not fit in 32 bits, so it exercises
    // a different edge than the 2001 outcomes above.
    for (int expected : {-1785936375, 1751867230, 1372547533, 1985081464}) {
        EXPECT_EQ(engine::Random::RangeInt(INT_MIN, INT_MAX), expected);
    }
    for (float expected : {-0.236246556f, 3.59985113f, 2.42666769f, 4.0347476f}) {
        // Exact equality is meant here: nine significant digits are enough to name one float, so a
        // last-bit difference in the arithmetic fails.
        EXPECT_EQ(engine::Random::RangeFloat(-2.0f, 5.0f), expected);
    }
    for (float expected : {0.203520194f, 0.0911111906f, 0.52033025f, 0.918885231f}) {
        EXPECT_EQ(engine::Random::value(), expected);
    }
    const std::array<engine::Vector2, 3> points{
        {{-0.472841918f, -0.503957987f}, {0.679016232f, 0.62269783f}, {-0.131829441f, -0.865251899f}}};
    for (const engine::Vector2& expected : points) {
        // The point is drawn once and kept, because a second call for y would advance the stream.
        const engine::Vector2 p = engine::Random::InsideUnitCircle();
        EXPECT_EQ(p.x, expected.x);
        EXPECT_EQ(p.y, expected.y);
    }
}

TEST(RandomStream, CosmeticStreamIsPinnedAndDiffersFromTheGameplayOne) {
    engine::Random::InitState(kSeed);
    // No cosmetic seeding call appears: InitState on the gameplay side has already restarted this
    // stream from a seed derived from its own.
    for (int expected : {-723, 475, 761, -872, 797, 459}) {
        EXPECT_EQ(engine::CosmeticRandom::RangeInt(-1000, 1000), expected);
    }
    EXPECT_EQ(engine::CosmeticRandom::DeriveSeed(kSeed), 14523136778014962352ull);
    EXPECT_NE(engine::CosmeticRandom::DeriveSeed(kSeed), kSeed);
}

// The generator's own output is what the standard fixes: the 10000th word of a default-seeded mt19937_64.
TEST(RandomStream, GeneratorMatchesTheStandardsCheckValue) {
    engine::RandomStream stream{std::mt19937_64::default_seed};
    std::uint64_t word = 0;
    for (int i = 0; i < 10000; ++i) word = stream.NextWord();
    EXPECT_EQ(word, 9981545732273789042ull);
}

struct EndsCase {
    int min;
    int max;
};

TEST(RandomStream, BothEndsOfARangeAreDrawnAndNothingOutside) {
    // The cases cover swapped bounds, ranges touching INT_MIN and INT_MAX, where careless
    // arithmetic on the bounds overflows, and a range holding the single value 7.
    const EndsCase cases[] = {
        {0, 1}, {1, 0}, {-3, 3}, {INT_MIN, INT_MIN + 1}, {INT_MAX - 1, INT_MAX}, {INT_MIN, INT_MIN + 2}, {7, 7},
    };
    engine::RandomStream stream{kSeed};
    for (const EndsCase& c : cases) {
        const int low = std::min(c.min, c.max);
        const int high = std::max(c.min, c.max);
        std::set<int> seen;
        // The widest case has 7 values, so the odds of missing one given end in 400 draws are
        // (6/7)^400, practically zero.
        for (int i = 0; i < 400; ++i) {
            const int v = stream.RangeInt(c.min, c.max);
            ASSERT_GE(v, low) << c.min << ".." << c.max;
            ASSERT_LE(v, high) << c.min << ".." << c.max;
            seen.insert(v);
        }
        EXPECT_TRUE(seen.contains(low)) << c.min << ".." << c.max;
        EXPECT_TRUE(seen.contains(high)) << c.min << ".." << c.max;
        // Widening before the subtraction keeps the formula valid for wide ranges too. For -3..3
        // it gives 3 + 3 + 1 = 7 distinct values.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(static_cast<std::int64_t>(high) - low + 1));
    }
}

TEST(RandomStream, FullIntRangeReachesBothHalvesAndSwappedBoundsDrawTheSame) {
    // Equal seeds keep the two streams in step only while each iteration takes exactly one draw
    // from both.
    engine::RandomStream forward{kSeed};
    engine::RandomStream swapped{kSeed};
    int negative = 0;
    int positive = 0;
    for (int i = 0; i < 1000; ++i) {
        const int v = forward.RangeInt(INT_MIN, INT_MAX);
        EXPECT_EQ(swapped.RangeInt(INT_MAX, INT_MIN), v);
        (v < 0 ? negative : positive) += 1;
    }
    // About 500 of 1000 draws fall on each side, with a standard deviation near 16, so 400 is over
    // six deviations away.
    EXPECT_GT(negative, 400);
    EXPECT_GT(positive, 400);
}

TEST(RandomStream, SmallRangeIsUniformByChiSquare) {
    // 10 buckets, 9 degrees of freedom: a fair draw stays under 40 with overwhelming odds, while a mapping that
    // favours or starves a value by a few percent goes far beyond it.
    constexpr int kBuckets = 10;
    // Each bucket expects 20000 draws. One bucket off by 1000 adds 1000 * 1000 / 20000 = 50 and
    // breaks the limit alone.
    constexpr int kDraws = 200000;
    for (std::uint64_t seed : {std::uint64_t{1}, kSeed, std::uint64_t{0xDEADBEEF}}) {
        engine::RandomStream stream{seed};
        std::array<int, kBuckets> counts{};
        for (int i = 0; i < kDraws; ++i) ++counts[static_cast<std::size_t>(stream.RangeInt(0, kBuckets - 1))];
        const double expected = static_cast<double>(kDraws) / kBuckets;
        double chiSquare = 0.0;
        for (int count : counts) chiSquare += (count - expected) * (count - expected) / expected;
        EXPECT_LT(chiSquare, 40.0) << "seed " << seed;
    }
}

TEST(RandomStream, LargeNonPowerOfTwoRangeIsUnbiased) {
    // 2^32 words cannot fall evenly on 3·2^30 outcomes. Taking the remainder would favour the low third of the
    // range (the low half would get 5/8 of the draws); multiplying without redrawing would favour every third
    // value (offsets divisible by 3 would get half of the draws). Both faults show as far more than 2 percent.
    engine::RandomStream stream{kSeed};
    // This is 2^30 - 1, or 1073741823. The sum runs in 64 bits because 3 * 2^30 does not fit in an
    // int.
    constexpr int kMax = static_cast<int>(std::int64_t{INT_MIN} + (std::int64_t{3} << 30) - 1);
    const std::int64_t middle = (static_cast<std::int64_t>(INT_MIN) + kMax) / 2;
    int lowHalf = 0;
    int divisibleByThree = 0;
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i) {
        const std::int64_t v = stream.RangeInt(INT_MIN, kMax);
        lowHalf += v <= middle ? 1 : 0;
        // v is 64 bits wide, so its offset from INT_MIN, which runs from 0 to 3 * 2^30 - 1, cannot
        // overflow.
        divisibleByThree += (v - INT_MIN) % 3 == 0 ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(lowHalf) / kDraws, 0.5, 0.02);
    EXPECT_NEAR(static_cast<double>(divisibleByThree) / kDraws, 1.0 / 3.0, 0.02);
}

struct FloatCase {
    float min;
    float max;
};

TEST(RandomStream, FloatsStayInsideTheirClosedRange) {
    // The span from -3.4e38 to 3.4e38 is larger than the greatest float, so max - min in float
    // would be infinite. Equal bounds must give back that one value.
    const FloatCase cases[] = {
        {-2.0f, 5.0f}, {5.0f, -2.0f}, {0.5f, 8.0f}, {-3.4e38f, 3.4e38f}, {1.0f, 1.0f}, {-1e-30f, 1e-30f},
    };
    engine::RandomStream stream{kSeed};
    for (const FloatCase& c : cases) {
        const float low = std::min(c.min, c.max);
        const float high = std::max(c.min, c.max);
        for (int i = 0; i < 2000; ++i) {
            const float v = stream.RangeFloat(c.min, c.max);
            ASSERT_GE(v, low) << c.min << ".." << c.max;
            ASSERT_LE(v, high) << c.min << ".." << c.max;
        }
    }
}

TEST(RandomStream, ValueCoversTheUnitIntervalAndCirclePointsStayInside) {
    engine::RandomStream stream{kSeed};
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = stream.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        ASSERT_LE(stream.InsideUnitCircle().sqrMagnitude(), 1.0f);
    }
    // With 20000 even draws the chance that none lands below 0.001 is about e^-20, and the same
    // holds for the top end.
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

TEST(RandomStream, CosmeticDrawsDoNotShiftTheGameplayStream) {
    engine::Random::InitState(kSeed);
    std::vector<int> alone;
    for (int i = 0; i < 32; ++i) alone.push_back(engine::Random::RangeInt(0, 1000));

    engine::Random::InitState(kSeed);
    std::vector<int> interleaved;
    for (int i = 0; i < 32; ++i) {
        // Takes one, two or three cosmetic draws in turn before each gameplay draw, so the
        // gameplay values match only if the streams share no state.
        for (int k = 0; k <= i % 3; ++k) engine::CosmeticRandom::RangeFloat(0.0f, 1.0f);
        interleaved.push_back(engine::Random::RangeInt(0, 1000));
    }
    EXPECT_EQ(interleaved, alone);
}

TEST(RandomStream, GameplayInitStateRestartsTheCosmeticStreamToo) {
    engine::Random::InitState(kSeed);
    const int first = engine::CosmeticRandom::RangeInt(INT_MIN, INT_MAX);
    // Moves the cosmetic stream well past its start, so getting the first value again proves a
    // restart.
    for (int i = 0; i < 10; ++i) engine::CosmeticRandom::value();
    engine::Random::InitState(kSeed);
    EXPECT_EQ(engine::CosmeticRandom::RangeInt(INT_MIN, INT_MAX), first);
}

}  // namespace

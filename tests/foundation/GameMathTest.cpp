/*
 * Pins the game's balance numbers: unlock levels, coins, enemy counts, hit points, speeds and
 * shots. Most tests pass the level, mode or dice roll in as arguments, so their tables need no
 * world and no player record. The later tests build a GameWorld, change its record and call the
 * variants that look up mode and level themselves. The last one runs with no data manager at all
 * and expects the values of a new record.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.hpp"
#include "foundation/GameMath.hpp"
#include "tests/foundation/GameFixture.hpp"

namespace game {
namespace {

using GAME_MODE = TheEnumManager::GAME_MODE;
using SPEED = TheEnumManager::SPEED;

TEST(GameMath, UnlockLevelsFollowTheFloatConvention) {
    // The index is the item's number. Weapons cover 0 to 13, weapon_defaul to weapon_14; the hat,
    // shield and armor tables include 0, which is "none". The loop bounds are written by hand and
    // must change with the arrays.
    const int weapon[] = {0, 5, 8, 12, 17, 25, 33, 44, 56, 69, 85, 101, 120, 140};
    const int hat[] = {8, 9, 15, 24, 36, 53, 72, 96, 123};
    const int shield[] = {8, 10, 16, 26, 40, 58, 80, 106, 136};
    const int armor[] = {8, 12, 24, 44, 72, 108, 152};
    for (int i = 0; i < 14; ++i) EXPECT_EQ(GameMath::GetLevelToUnlockWeapon(i), weapon[i]) << "weapon " << i;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(GameMath::GetLevelToUnlockHat(i), hat[i]) << "hat " << i;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(GameMath::GetLevelToUnlockShield(i), shield[i]) << "shield " << i;
    for (int i = 0; i < 7; ++i) EXPECT_EQ(GameMath::GetLevelToUnlockArmor(i), armor[i]) << "armor " << i;
}

TEST(GameMath, FractionalFactorsAreThirtyTwoBitFloats) {
    // In double precision 2.3 × 50 is 114.99999999999999 and truncates to 114; the game's rule gives 115.
    EXPECT_EQ(GameMath::ScaleTruncated(50, 2.3f), 115);
    // As a 32-bit float 1.8 is slightly too small, and the product is about 8.9999998. Rounded
    // back to a float it is exactly 9, so truncation keeps 9 and does not drop to 8.
    EXPECT_EQ(GameMath::ScaleTruncated(5, 1.8f), 9);
    EXPECT_EQ(GameMath::ScaleTruncated(10, 1.5f), 15);
    EXPECT_EQ(GameMath::ScaleTruncated(-3, 1.5f), -4);  // toward zero: -4.5 becomes -4
    // The third argument is added to the product: 25 × 1.8 is 45, plus 8 is 53.
    EXPECT_EQ(GameMath::ScaleTruncated(25, 1.8f, 8.0f), 53);
}

TEST(GameMath, GiftCoinsDependOnTheLevelsDivisor) {
    struct Case {
        int score;
        int level;
        int coins;
    };
    // The results fit whole division by 140 up to level 10, 150 up to 20, 160 up to 50 and 190
    // above, with at least 10 coins. So 3000 points give 21, 20, 18 and 15, while 1540 at level 1
    // gives 11. A negative score also gets the minimum.
    const Case cases[] = {{0, 1, 10},     {1400, 1, 10},  {1500, 1, 10},    {1500, 11, 10}, {3000, 10, 21},
                          {3000, 11, 20}, {3000, 20, 20}, {3000, 21, 18},   {3000, 50, 18}, {3000, 51, 15},
                          {1540, 1, 11},  {-500, 1, 10},  {100000, 60, 526}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameMath::CalcGiftcoinFor(c.score, c.level), c.coins) << c.score << " at level " << c.level;
    }
}

TEST(GameMath, EnemiesPerLevel) {
    struct Case {
        int level;
        int enemies;
    };
    // Most steps are checked on both sides, such as 7 and 8 or 49 and 50, because an off-by-one at
    // a step is the likely mistake. Levels of zero and below count like the first ones and give 2.
    const Case cases[] = {{-3, 2},  {0, 2},   {1, 2},   {2, 2},   {3, 3},   {7, 3},   {8, 5},   {9, 5},   {10, 10},
                          {14, 10}, {15, 15}, {19, 15}, {20, 20}, {25, 25}, {30, 30}, {34, 30}, {35, 35}, {49, 35},
                          {50, 40}, {59, 40}, {60, 45}, {70, 50}, {79, 50}, {80, 60}, {99, 60}};
    for (const Case& c : cases) EXPECT_EQ(GameMath::GetNumberEnemyForLevel(c.level), c.enemies) << c.level;
}

TEST(GameMath, FromLevelHundredTheCountIsDrawnEachTime) {
    // The fixed seed makes the run repeatable. 60 to 79 is 20 values, and 400 draws are plenty to
    // meet each of them, so the set's size proves that both ends can occur.
    engine::Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        const int count = GameMath::GetNumberEnemyForLevel(100 + i % 3);
        ASSERT_GE(count, 60);
        ASSERT_LE(count, 79);
        seen.insert(count);
    }
    EXPECT_EQ(seen.size(), 20u);  // both ends drawn, nothing outside
}

TEST(GameMath, EnemyHitPoints) {
    struct Case {
        int base;
        bool boss;
        int level;
        GAME_MODE mode;
        int hp;
    };
    // The numbers fit base plus twice the level, capped at 500, then times 30 for a boss and times
    // 2 in nightmare. For 480 at level 15 that is 510, cut to 500, then 15000 for a boss and 30000
    // in nightmare. Capping after the factors would break these rows. An unknown mode counts like
    // the campaign.
    const Case cases[] = {{480, false, 15, GAME_MODE::campain, 500},   {480, false, 15, GAME_MODE::nightmare, 1000},
                          {480, true, 15, GAME_MODE::campain, 15000},  {480, true, 15, GAME_MODE::nightmare, 30000},
                          {100, false, 1, GAME_MODE::campain, 102},    {498, false, 1, GAME_MODE::campain, 500},
                          {100, true, 10, GAME_MODE::nightmare, 7200}, {100, false, 1, static_cast<GAME_MODE>(7), 102}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameMath::CalEnemyHpFor(c.base, c.boss, c.level, c.mode), c.hp) << c.base << " at " << c.level;
    }
}

TEST(GameMath, WalkingSpeeds) {
    EXPECT_FLOAT_EQ(GameMath::GetSpeed(SPEED::slow), 0.8f);
    EXPECT_FLOAT_EQ(GameMath::GetSpeed(SPEED::medium), 2.0f);
    EXPECT_FLOAT_EQ(GameMath::GetSpeed(SPEED::fast), 3.5f);
    EXPECT_FLOAT_EQ(GameMath::GetSpeed(static_cast<SPEED>(3)), 1.0f);
}

TEST(GameMath, MageShotsByRollAndLevel) {
    struct Case {
        int roll;
        int level;
        int shots;
    };
    // Below level 10 even a roll of 100 gives one shot. From 10 to 30 two shots start at 71 and
    // three at 90; from 31 to 50 at 51 and 80; from 51 on at 51 and 70.
    const Case cases[] = {{100, 9, 1}, {0, 1, 1},   {70, 10, 1}, {71, 10, 2}, {89, 30, 2},
                          {90, 30, 3}, {50, 31, 1}, {51, 31, 2}, {79, 50, 2}, {80, 50, 3},
                          {50, 51, 1}, {51, 51, 2}, {69, 99, 2}, {70, 99, 3}, {100, 51, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameMath::ShotsOfMagicForRoll(c.roll, c.level), c.shots) << "roll " << c.roll << " level " << c.level;
    }
}

TEST(GameMath, ArcherAimThresholds) {
    EXPECT_TRUE(GameMath::IsArcherShotAimedForRoll(10, GAME_MODE::campain));
    EXPECT_FALSE(GameMath::IsArcherShotAimedForRoll(11, GAME_MODE::campain));
    EXPECT_FALSE(GameMath::IsArcherShotAimedForRoll(15, GAME_MODE::campain));
    EXPECT_TRUE(GameMath::IsArcherShotAimedForRoll(15, GAME_MODE::nightmare));
    EXPECT_FALSE(GameMath::IsArcherShotAimedForRoll(16, GAME_MODE::nightmare));
    EXPECT_TRUE(GameMath::IsArcherShotAimedForRoll(0, GAME_MODE::nightmare));
    // A mode outside the enumeration is not aimed even at roll 0, the roll that passes in
    // nightmare.
    EXPECT_FALSE(GameMath::IsArcherShotAimedForRoll(0, static_cast<GAME_MODE>(2)));
}

TEST(GameMath, SharedPositions) {
    EXPECT_EQ(GameMath::HIDING_POS, engine::Vector2(1000.0f, 1000.0f));
    EXPECT_EQ(GameMath::MAIN_CHARACTER_POS, engine::Vector2(-6.57f, -3.66f));
}

// The rules without explicit inputs read the player record at the moment they are called.
TEST(GameMath, ProgressRulesReadTheCurrentRecord) {
    testing::GameWorld world;
    world.AddDataManager();
    // The record is a reference into the data manager, so the assignments below reach the rules at
    // once. Record() goes through TheDataManager::Instance, which is why the manager is added
    // first.
    ThePlayerData& record = world.Record();
    struct Case {
        GAME_MODE mode;
        int campaignLevel;
        int nightmareLevel;
        bool boss;
        int enemies;
        int coinsFor3000;
    };
    // The two levels differ so that a rule reading the wrong one is caught: 4 is no boss level, 5
    // is. Level 0 is no boss level either, though it divides by five. At level 100 the enemy count
    // is random, and -1 tells the loop to skip it.
    const Case cases[] = {{GAME_MODE::campain, 4, 5, false, 3, 21},
                          {GAME_MODE::nightmare, 4, 5, true, 3, 21},
                          {GAME_MODE::campain, 100, 1, true, -1, 15},
                          {GAME_MODE::campain, 0, 1, false, 2, 21}};
    for (const Case& c : cases) {
        record.eGAME_MODE = c.mode;
        record.iCampaint_CurrentLevel = c.campaignLevel;
        record.iNightmare_CurrentLevel = c.nightmareLevel;
        EXPECT_EQ(GameMath::IsBossLevel(), c.boss) << c.campaignLevel;
        if (c.enemies > 0) {
            EXPECT_EQ(GameMath::GetNumberEnemyEachLevel(), c.enemies);
        }
        EXPECT_EQ(GameMath::CalcGiftcoin(3000), c.coinsFor3000);
    }
    record.eGAME_MODE = GAME_MODE::nightmare;
    record.iNightmare_CurrentLevel = 15;
    EXPECT_EQ(GameMath::CalEnemyHp(480, false), 1000);
    EXPECT_EQ(GameMath::GetNumberShotOfMagic(true), 3);
    // Level 9 is the last level at which each roll gives one shot, so fifty unseeded draws must
    // agree.
    record.iNightmare_CurrentLevel = 9;
    for (int i = 0; i < 50; ++i) ASSERT_EQ(GameMath::GetNumberShotOfMagic(false), 1);
}

TEST(GameMath, WithoutADataManagerTheRulesUseANewRecord) {
    // The fallback is reached just when no manager is registered, so a leftover from an earlier
    // test must stop this one here.
    ASSERT_EQ(TheDataManager::Instance, nullptr);
    EXPECT_EQ(GameMath::CurrentLevel(), 1);
    EXPECT_EQ(GameMath::CurrentMode(), GAME_MODE::campain);
    EXPECT_FALSE(GameMath::IsBossLevel());
}

}  // namespace
}  // namespace game

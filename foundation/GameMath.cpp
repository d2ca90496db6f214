/*
 * Computes the balance numbers: unlock levels, enemy hit points and counts, coins, speeds and shot
 * odds. Several rules come in pairs: one form fetches the current level or mode, or draws a roll,
 * and passes it to a second form that takes these as arguments. Progress is read from
 * CurrentProgress on each call, so results follow a change of level or mode at once.
 */
#include "foundation/GameMath.hpp"

#include "engine/core/Random.hpp"
#include "foundation/CurrentProgress.hpp"

namespace game {

using GAME_MODE = TheEnumManager::GAME_MODE;
using SPEED = TheEnumManager::SPEED;

int GameMath::ScaleTruncated(int value, float factor, float addend) {
    // Kept as separate float steps so that no wider intermediate (or fused multiply-add) changes a result.
    const float scaled = static_cast<float>(value) * factor;
    const float sum = scaled + addend;
    return static_cast<int>(sum);
}

int GameMath::GetLevelToUnlockWeapon(int _index) {
    // Without this return the formula would give level 5 for index 0. Index 3 gives 9 × 0.8 + 5 =
    // 12.2, so level 12.
    if (_index == 0) return 0;
    return ScaleTruncated(_index * _index, 0.8f, 5.0f);
}

int GameMath::GetLevelToUnlockHat(int _index) { return ScaleTruncated(_index * _index, 1.8f, 8.0f); }

int GameMath::GetLevelToUnlockShield(int _index) { return 2 * _index * _index + 8; }

int GameMath::GetLevelToUnlockArmor(int _index) { return 4 * _index * _index + 8; }

int GameMath::CalEnemyHp(int _iBaseHp, bool isBoss) {
    return CalEnemyHpFor(_iBaseHp, isBoss, CurrentLevel(), CurrentMode());
}

int GameMath::CalEnemyHpFor(int _iBaseHp, bool isBoss, int level, GAME_MODE mode) {
    int hp = _iBaseHp + 2 * level;
    // The cap comes before the multipliers, so nightmare can reach 1000 and a nightmare boss
    // 30000. Base 100 at level 50 gives 200, then 400 in nightmare and 12000 for its boss.
    if (hp >= 500) hp = 500;
    if (mode == GAME_MODE::nightmare) hp *= 2;
    if (isBoss) hp *= 30;
    return hp;
}

int GameMath::CalcGiftcoin(int _score) { return CalcGiftcoinFor(_score, CurrentLevel()); }

int GameMath::CalcGiftcoinFor(int _score, int level) {
    int divisor = 190;
    if (level <= 10) {
        divisor = 140;
    } else if (level <= 20) {
        divisor = 150;
    } else if (level <= 50) {
        divisor = 160;
    }
    const int coins = _score / divisor;
    // At level 5 a score of 3000 gives 3000 / 140 = 21 coins; a score of 500 gives 3, raised to
    // 10.
    return coins <= 10 ? 10 : coins;
}

int GameMath::GetNumberEnemyEachLevel() { return GetNumberEnemyForLevel(CurrentLevel()); }

int GameMath::GetNumberEnemyForLevel(int level) {
    struct Row {
        int lastLevel;
        int enemies;
    };
    static constexpr Row kRows[] = {{2, 2},   {7, 3},   {9, 5},   {14, 10}, {19, 15}, {24, 20}, {29, 25},
                                    {34, 30}, {49, 35}, {59, 40}, {69, 45}, {79, 50}, {99, 60}};
    // Rows must stay in ascending order, since the first one that reaches the level wins: level 12
    // gives 10 enemies.
    for (const Row& row : kRows) {
        if (level <= row.lastLevel) return row.enemies;
    }
    return engine::Random::RangeInt(60, 79);
}

bool GameMath::IsBossLevel() {
    const int level = CurrentLevel();
    // Zero is divisible by 5 too, hence the separate test.
    return level > 0 && level % 5 == 0;
}

float GameMath::GetSpeed(SPEED _speed) {
    switch (_speed) {
        case SPEED::slow:
            return 0.8f;
        case SPEED::medium:
            return 2.0f;
        case SPEED::fast:
            return 3.5f;
    }
    return 1.0f;
}

int GameMath::GetNumberShotOfMagic(bool isBoss) {
    if (isBoss) return 3;
    const int roll = RollPercent();
    return ShotsOfMagicForRoll(roll, CurrentLevel());
}

int GameMath::ShotsOfMagicForRoll(int roll, int level) {
    if (level <= 9) return 1;
    int twoFrom = 71;
    int threeFrom = 90;
    if (level >= 51) {
        twoFrom = 51;
        threeFrom = 70;
    } else if (level >= 31) {
        twoFrom = 51;
        threeFrom = 80;
    }
    // The higher threshold has to be tested first, as such rolls pass the lower one too. At level
    // 40, rolls 80 to 100 give three shots and 51 to 79 give two.
    if (roll >= threeFrom) return 3;
    if (roll >= twoFrom) return 2;
    return 1;
}

bool GameMath::ConfigHitCharacterOfArcherShot() {
    _randArcherShot = RollPercent();
    return IsArcherShotAimedForRoll(_randArcherShot, CurrentMode());
}

bool GameMath::IsArcherShotAimedForRoll(int roll, GAME_MODE mode) {
    if (mode == GAME_MODE::campain) return roll <= _configprobailityHitTargetOfArcher;
    // 10 × 1.5 gives 15, so rolls 0 to 15 are aimed: 16 of 101 outcomes, against 11 in the
    // campaign.
    if (mode == GAME_MODE::nightmare) return roll <= ScaleTruncated(_configprobailityHitTargetOfArcher, 1.5f);
    return false;
}

int GameMath::CurrentLevel() {
    const CurrentProgress* progress = CurrentProgress::Instance;
    return progress ? progress->CURRENT_LEVEL() : 1;
}

GAME_MODE GameMath::CurrentMode() {
    const CurrentProgress* progress = CurrentProgress::Instance;
    return progress ? progress->CURRENT_MODE() : GAME_MODE::campain;
}

int GameMath::RollPercent() { return engine::Random::RangeInt(0, 100); }

}  // namespace game

#pragma once
// The balance rules in one place. Rules that depend on progress read the current level and mode from the
// player record each time they are called.
//
// Numbers: a rule with a fractional factor converts the integer to a 32-bit float, multiplies by the factor as
// a 32-bit float constant, adds the addend and truncates toward zero (2.3 × 50 gives 115). Integer divisions
// truncate.

#include <cstdint>

#include "engine/core/Math.hpp"
#include "foundation/TheEnumManager.hpp"

namespace game {

class GameMath {
  public:
    /// Off-screen parking place of pooled objects and of characters without a starting position.
    static constexpr engine::Vector2 HIDING_POS{1000.0f, 1000.0f};
    /// Where the player stands in battle.
    static constexpr engine::Vector2 MAIN_CHARACTER_POS{-6.57f, -3.66f};
    // Coins per point of an item's main stat; prices are these × 1.5.
    static constexpr int UNIT_PRICE_WEAPON_DAMAGE = 12;
    static constexpr int UNIT_PRICE_HAT_DEFENSE = 130;
    static constexpr int UNIT_PRICE_SHIELD_DEFENSE = 150;
    static constexpr int UNIT_PRICE_ARMOR_HP = 3;

    static int GetLevelToUnlockWeapon(int _index);
    static int GetLevelToUnlockHat(int _index);
    static int GetLevelToUnlockShield(int _index);
    static int GetLevelToUnlockArmor(int _index);
    static int CalEnemyHp(int _iBaseHp, bool isBoss);
    /// Coins for a won level's score: at least 10.
    static int CalcGiftcoin(int _score);
    /// Draws anew on every call from level 100 on.
    static int GetNumberEnemyEachLevel();
    static bool IsBossLevel();
    /// Walking speed in units per second.
    static float GetSpeed(TheEnumManager::SPEED _speed);
    static int GetNumberShotOfMagic(bool isBoss);
    /// Draws a roll 0..100 (kept in _randArcherShot) and tells whether the archer's shot is aimed to hit.
    static bool ConfigHitCharacterOfArcherShot();

    // The rules above with their inputs spelled out, so each can be checked for any roll, level and mode.
    static int GetNumberEnemyForLevel(int level);
    static int ShotsOfMagicForRoll(int roll, int level);
    static bool IsArcherShotAimedForRoll(int roll, TheEnumManager::GAME_MODE mode);
    static int CalEnemyHpFor(int _iBaseHp, bool isBoss, int level, TheEnumManager::GAME_MODE mode);
    static int CalcGiftcoinFor(int _score, int level);

    /// `value` × `factor` + `addend` in 32-bit float, truncated toward zero.
    static int ScaleTruncated(int value, float factor, float addend = 0.0f);

    // The progress the rules read: the current mode's level and the mode of the player record. Without a data
    // manager (nothing loaded yet) they are those of a new record: level 1, campaign.
    static int CurrentLevel();
    static TheEnumManager::GAME_MODE CurrentMode();

    /// A uniform roll in 0..100, both ends included.
    static int RollPercent();

  private:
    static constexpr int _configprobailityHitTargetOfArcher = 10;
    static inline int _randArcherShot = 0;
};

}  // namespace game

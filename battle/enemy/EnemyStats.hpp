#pragma once
// What every enemy kind does in its Init to take its kit and strength from its catalogue record and the level:
// a weapon, hat and shield drawn for the level, damage and hit points (a boss's much larger, with its look), the
// attack interval with the first attack 3 s away, and the outfit showing the kit.

namespace game {

class CharacterBase;

class EnemyStats {
  public:
    /// Seconds from Init to an enemy's first attack.
    static constexpr float kFirstAttackSeconds = 3.0f;

    /// Weapon and damage only (the soldier needs them before the rest).
    static void TakeWeapon(CharacterBase& enemy);
    /// Hat, shield, hit points, boss look, the repeated attack and the outfit.
    static void TakeTheRest(CharacterBase& enemy);
};

}  // namespace game

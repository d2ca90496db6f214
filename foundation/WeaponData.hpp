#pragma once
// One weapon or projectile kind of the catalogue. Authored, read-only; its derived properties read and write
// the live player record.

#include <string>

#include "foundation/TheEnumManager.hpp"

namespace game {

class WeaponData {
  public:
    using WEAPON = TheEnumManager::WEAPON;

    /// The record's own name ("Weapon_2"); the shop's hinted weapon is found by it.
    std::string name;
    WEAPON eWeapon = WEAPON::weapon_defaul;
    TheEnumManager::KIND_OF_ARROW eKindOfArrow = TheEnumManager::KIND_OF_ARROW::arrow;
    TheEnumManager::KIND_OF_ITEM_STRONG eStrong = TheEnumManager::KIND_OF_ITEM_STRONG::weak;
    /// Sprite name of the weapon as held in the hand.
    std::string sprWeapon;
    /// Sprite name of the weapon in flight, drawn by its projectile template; empty for weapons never thrown.
    std::string sprFly;
    /// Name of the projectile template cloned when the weapon is thrown; empty for weapons never thrown.
    std::string objPrefab;

    /// Owned. weapon_defaul always is; the setter writes the player record and saves.
    bool ACTIVED() const;
    void ACTIVED(bool value) const;
    /// Equipped. Setting true equips and saves; setting false does nothing, a weapon is always equipped.
    bool IS_CURRENT() const;
    void IS_CURRENT(bool value) const;
    /// No item is locked by level.
    bool UNLOCK() const { return true; }
    int LEVEL_UNLOCK() const;
    /// Base damage × 12 × 1.5, truncated.
    int PRICE() const;

    int DAMAGE_FOR_CHARACTER() const { return iBaseDamage; }
    /// (Base damage + 1.8 × level, truncated), doubled in nightmare.
    int DAMAGE_FOR_ENEMY() const;
    int DAMAGE_FOR_BOSS() const { return 3 * DAMAGE_FOR_ENEMY(); }
    int DamageForEnemyAt(int level, TheEnumManager::GAME_MODE mode) const;

    /// Curve fractions per second for a curved flight over `_distance` units: 9 / distance limited to 0.4..1.0,
    /// and a fifth of that for a fireball.
    float GetSpeed(float _distance) const;

  private:
    friend class CatalogueLoader;
    int iBaseDamage = 0;
};

}  // namespace game

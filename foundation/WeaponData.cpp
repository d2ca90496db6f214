/*
 * Derives a weapon's ownership, price, damage and flight speed from its authored fields, the
 * player record and the current level and mode.
 */
#include "foundation/WeaponData.hpp"

#include <algorithm>

#include "foundation/GameMath.hpp"
#include "foundation/ItemOwnership.hpp"

namespace game {

bool WeaponData::ACTIVED() const { return eWeapon == WEAPON::weapon_defaul || ItemOwnership::IsOwned(eWeapon); }

void WeaponData::ACTIVED(bool value) const { ItemOwnership::SetOwned(eWeapon, value); }

bool WeaponData::IS_CURRENT() const { return ItemOwnership::IsWorn(&ThePlayerData::WEAPON_IN_USE, eWeapon); }

void WeaponData::IS_CURRENT(bool value) const {
    // The empty optional tells Wear there is no bare-handed state, so false returns before writing
    // or saving.
    ItemOwnership::Wear(&ThePlayerData::WEAPON_IN_USE, eWeapon, value, std::optional<WEAPON>());
}

int WeaponData::LEVEL_UNLOCK() const { return GameMath::GetLevelToUnlockWeapon(ToInt(eWeapon)); }

int WeaponData::PRICE() const {
    return GameMath::ScaleTruncated(iBaseDamage * GameMath::UNIT_PRICE_WEAPON_DAMAGE, 1.5f);
}

int WeaponData::DAMAGE_FOR_ENEMY() const { return DamageForEnemyAt(GameMath::CurrentLevel(), GameMath::CurrentMode()); }

int WeaponData::DamageForEnemyAt(int level, TheEnumManager::GAME_MODE mode) const {
    // Truncation comes before doubling: base 10 at level 7 gives 22.6, so 22, and 44 in nightmare
    // rather than 45.
    const int damage = GameMath::ScaleTruncated(level, 1.8f, static_cast<float>(iBaseDamage));
    return mode == TheEnumManager::GAME_MODE::nightmare ? 2 * damage : damage;
}

float WeaponData::GetSpeed(float _distance) const {
    // Up to 9 units the factor is 1, at 18 it is 0.5, and from 22.5 on it stays 0.4. The
    // fireball's fifth is taken after the clamp, so it may drop to 0.08.
    const float factor = std::clamp(9.0f / _distance, 0.4f, 1.0f);
    return eKindOfArrow == TheEnumManager::KIND_OF_ARROW::fireball ? factor * 0.2f : factor;
}

}  // namespace game

#include "foundation/WeaponData.hpp"

#include <algorithm>

#include "foundation/CurrentPlayer.hpp"
#include "foundation/GameMath.hpp"
#include "persistence/ThePlayerData.hpp"

namespace game {

bool WeaponData::ACTIVED() const {
    if (eWeapon == WEAPON::weapon_defaul) return true;
    const ThePlayerData* record = CurrentPlayer::Record();
    return record && record->IsItemActived(eWeapon);
}

void WeaponData::ACTIVED(bool value) const {
    ThePlayerData* record = CurrentPlayer::Record();
    if (!record) return;
    record->SetItemActive(eWeapon, value);
    CurrentPlayer::Save();
}

bool WeaponData::IS_CURRENT() const {
    const ThePlayerData* record = CurrentPlayer::Record();
    return record && record->WEAPON_IN_USE == eWeapon;
}

void WeaponData::IS_CURRENT(bool value) const {
    ThePlayerData* record = CurrentPlayer::Record();
    if (!value || !record) return;
    record->WEAPON_IN_USE = eWeapon;
    CurrentPlayer::Save();
}

int WeaponData::LEVEL_UNLOCK() const { return GameMath::GetLevelToUnlockWeapon(ToInt(eWeapon)); }

int WeaponData::PRICE() const {
    return GameMath::ScaleTruncated(iBaseDamage * GameMath::UNIT_PRICE_WEAPON_DAMAGE, 1.5f);
}

int WeaponData::DAMAGE_FOR_ENEMY() const { return DamageForEnemyAt(GameMath::CurrentLevel(), GameMath::CurrentMode()); }

int WeaponData::DamageForEnemyAt(int level, TheEnumManager::GAME_MODE mode) const {
    const int damage = GameMath::ScaleTruncated(level, 1.8f, static_cast<float>(iBaseDamage));
    return mode == TheEnumManager::GAME_MODE::nightmare ? 2 * damage : damage;
}

float WeaponData::GetSpeed(float _distance) const {
    const float factor = std::clamp(9.0f / _distance, 0.4f, 1.0f);
    return eKindOfArrow == TheEnumManager::KIND_OF_ARROW::fireball ? factor * 0.2f : factor;
}

}  // namespace game

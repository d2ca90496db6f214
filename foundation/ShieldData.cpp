#include "foundation/ShieldData.hpp"

#include "foundation/CurrentPlayer.hpp"
#include "foundation/GameMath.hpp"
#include "persistence/ThePlayerData.hpp"

namespace game {

bool ShieldData::ACTIVED() const {
    if (eShield == SHIELD::shield_1) return true;
    const ThePlayerData* record = CurrentPlayer::Record();
    return record && record->IsItemActived(eShield);
}

void ShieldData::ACTIVED(bool value) const {
    ThePlayerData* record = CurrentPlayer::Record();
    if (!record) return;
    record->SetItemActive(eShield, value);
    CurrentPlayer::Save();
}

bool ShieldData::IS_CURRENT() const {
    const ThePlayerData* record = CurrentPlayer::Record();
    return record && record->SHIELD_IN_USE == eShield;
}

void ShieldData::IS_CURRENT(bool value) const {
    ThePlayerData* record = CurrentPlayer::Record();
    if (!record) return;
    record->SHIELD_IN_USE = value ? eShield : SHIELD::none;
    CurrentPlayer::Save();
}

int ShieldData::LEVEL_UNLOCK() const { return GameMath::GetLevelToUnlockShield(ToInt(eShield)); }

int ShieldData::PRICE() const {
    return GameMath::ScaleTruncated(iConfig_BaseDefense * GameMath::UNIT_PRICE_SHIELD_DEFENSE, 1.5f);
}

}  // namespace game

#include "foundation/ArmorData.hpp"

#include "foundation/CurrentPlayer.hpp"
#include "foundation/GameMath.hpp"
#include "persistence/ThePlayerData.hpp"

namespace game {

bool ArmorData::ACTIVED() const {
    const ThePlayerData* record = CurrentPlayer::Record();
    return record && record->IsItemActived(eArmor);
}

void ArmorData::ACTIVED(bool value) const {
    ThePlayerData* record = CurrentPlayer::Record();
    if (!record) return;
    record->SetItemActive(eArmor, value);
    CurrentPlayer::Save();
}

bool ArmorData::IS_CURRENT() const {
    const ThePlayerData* record = CurrentPlayer::Record();
    return record && record->CURRENT_ARMOR == eArmor;
}

void ArmorData::IS_CURRENT(bool value) const {
    ThePlayerData* record = CurrentPlayer::Record();
    if (!record) return;
    record->CURRENT_ARMOR = value ? eArmor : ARMOR::none;
    CurrentPlayer::Save();
}

int ArmorData::LEVEL_UNLOCK() const { return GameMath::GetLevelToUnlockArmor(ToInt(eArmor)); }

int ArmorData::PRICE() const { return GameMath::ScaleTruncated(iConfig_HP * GameMath::UNIT_PRICE_ARMOR_HP, 1.5f); }

}  // namespace game

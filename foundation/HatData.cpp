#include "foundation/HatData.hpp"

#include "foundation/CurrentPlayer.hpp"
#include "foundation/GameMath.hpp"
#include "persistence/ThePlayerData.hpp"

namespace game {

bool HatData::ACTIVED() const {
    const ThePlayerData* record = CurrentPlayer::Record();
    return record && record->IsItemActived(eHat);
}

void HatData::ACTIVED(bool value) const {
    ThePlayerData* record = CurrentPlayer::Record();
    if (!record) return;
    record->SetItemActive(eHat, value);
    CurrentPlayer::Save();
}

bool HatData::IS_CURRENT() const {
    const ThePlayerData* record = CurrentPlayer::Record();
    return record && record->HAT_N_USE == eHat;
}

void HatData::IS_CURRENT(bool value) const {
    ThePlayerData* record = CurrentPlayer::Record();
    if (!record) return;
    record->HAT_N_USE = value ? eHat : HAT::none;
    CurrentPlayer::Save();
}

int HatData::LEVEL_UNLOCK() const { return GameMath::GetLevelToUnlockHat(ToInt(eHat)); }

int HatData::PRICE() const {
    return GameMath::ScaleTruncated(iConfig_Headshot * GameMath::UNIT_PRICE_HAT_DEFENSE, 1.5f);
}

}  // namespace game

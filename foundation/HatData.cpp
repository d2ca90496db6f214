/*
 * Answers ownership, wearing and price questions for a hat by passing its key to the shared
 * player-record helpers; no result is kept in the hat itself.
 */
#include "foundation/HatData.hpp"

#include "foundation/GameMath.hpp"
#include "foundation/ItemOwnership.hpp"

namespace game {

bool HatData::ACTIVED() const { return ItemOwnership::IsOwned(eHat); }

void HatData::ACTIVED(bool value) const { ItemOwnership::SetOwned(eHat, value); }

bool HatData::IS_CURRENT() const { return ItemOwnership::IsWorn(&ThePlayerData::HAT_N_USE, eHat); }

void HatData::IS_CURRENT(bool value) const {
    ItemOwnership::Wear(&ThePlayerData::HAT_N_USE, eHat, value, std::optional<HAT>(HAT::none));
}

int HatData::LEVEL_UNLOCK() const { return GameMath::GetLevelToUnlockHat(ToInt(eHat)); }

int HatData::PRICE() const {
    // The integer product comes first, then the scale: 3 head hits give 390, then 585.
    return GameMath::ScaleTruncated(iConfig_Headshot * GameMath::UNIT_PRICE_HAT_DEFENSE, 1.5f);
}

}  // namespace game

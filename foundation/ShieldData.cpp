/*
 * Keeps a shield's owned and worn state in the player record through the shared helpers, and
 * derives its price and unlock level on each call.
 */
#include "foundation/ShieldData.hpp"

#include "foundation/GameMath.hpp"
#include "foundation/ItemOwnership.hpp"

namespace game {

// shield_1 short-circuits the lookup, so it counts as owned even with no record loaded or after
// ACTIVED(false).
bool ShieldData::ACTIVED() const { return eShield == SHIELD::shield_1 || ItemOwnership::IsOwned(eShield); }

void ShieldData::ACTIVED(bool value) const { ItemOwnership::SetOwned(eShield, value); }

bool ShieldData::IS_CURRENT() const { return ItemOwnership::IsWorn(&ThePlayerData::SHIELD_IN_USE, eShield); }

void ShieldData::IS_CURRENT(bool value) const {
    ItemOwnership::Wear(&ThePlayerData::SHIELD_IN_USE, eShield, value, std::optional<SHIELD>(SHIELD::none));
}

int ShieldData::LEVEL_UNLOCK() const { return GameMath::GetLevelToUnlockShield(ToInt(eShield)); }

int ShieldData::PRICE() const {
    return GameMath::ScaleTruncated(iConfig_BaseDefense * GameMath::UNIT_PRICE_SHIELD_DEFENSE, 1.5f);
}

}  // namespace game

/*
 * Answers an armor's ownership, worn state, unlock level and price from its enum value and hit
 * points; the setters are const because they change the player record, not the armor.
 */
#include "foundation/ArmorData.hpp"

#include "foundation/GameMath.hpp"
#include "foundation/ItemOwnership.hpp"

namespace game {

bool ArmorData::ACTIVED() const { return ItemOwnership::IsOwned(eArmor); }

void ArmorData::ACTIVED(bool value) const { ItemOwnership::SetOwned(eArmor, value); }

bool ArmorData::IS_CURRENT() const { return ItemOwnership::IsWorn(&ThePlayerData::CURRENT_ARMOR, eArmor); }

void ArmorData::IS_CURRENT(bool value) const {
    ItemOwnership::Wear(&ThePlayerData::CURRENT_ARMOR, eArmor, value, std::optional<ARMOR>(ARMOR::none));
}

int ArmorData::LEVEL_UNLOCK() const { return GameMath::GetLevelToUnlockArmor(ToInt(eArmor)); }

// 5 hit points give 5 × 3 × 1.5 = 22.5, so 22.
int ArmorData::PRICE() const { return GameMath::ScaleTruncated(iConfig_HP * GameMath::UNIT_PRICE_ARMOR_HP, 1.5f); }

}  // namespace game

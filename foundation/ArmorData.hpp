#pragma once
// One armor of the catalogue. Authored, read-only; its derived properties read and write the live player
// record.

#include <string>

#include "foundation/TheEnumManager.hpp"

namespace game {

class ArmorData {
  public:
    using ARMOR = TheEnumManager::ARMOR;

    std::string strName;   // English
    std::string strName2;  // Chinese
    ARMOR eArmor = ARMOR::none;
    TheEnumManager::KIND_OF_ITEM_STRONG eStrong = TheEnumManager::KIND_OF_ITEM_STRONG::weak;
    // Sprite names: shop icon, the armor on the body and the cloak drawn with it.
    std::string sprIcon;
    std::string sprArmor;
    std::string sprCloak;
    /// Extra hit points of the wearer before bonuses.
    int iConfig_HP = 0;
    /// Percent bonus to the wearer's weapon damage.
    int iConfig_DamageExtral = 0;

    bool ACTIVED() const;
    /// Writes the player record and saves.
    void ACTIVED(bool value) const;
    bool IS_CURRENT() const;
    /// true wears this armor, false takes the armor off (none); saves either way.
    void IS_CURRENT(bool value) const;
    bool UNLOCK() const { return true; }
    int LEVEL_UNLOCK() const;
    /// Extra hit points × 3 × 1.5, truncated.
    int PRICE() const;
};

}  // namespace game

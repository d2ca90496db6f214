#pragma once
// One shield of the catalogue. Authored, read-only; its derived properties read and write the live player
// record.

#include <string>

#include "foundation/TheEnumManager.hpp"

namespace game {

class ShieldData {
  public:
    using SHIELD = TheEnumManager::SHIELD;

    std::string strName;   // English
    std::string strName2;  // Chinese
    SHIELD eShield = SHIELD::none;
    TheEnumManager::KIND_OF_ITEM_STRONG eStrong = TheEnumManager::KIND_OF_ITEM_STRONG::weak;
    /// Sprite name: the shop icon, also drawn in the hand.
    std::string sprIcon;
    /// Body hits the shield absorbs before it breaks.
    int iConfig_BaseDefense = 0;
    /// Percent bonus to the armor's extra hit points while worn with an armor.
    int iConfig_HpArmorExtral = 0;

    /// Owned. shield_1 always is; the setter writes the player record and saves.
    bool ACTIVED() const;
    void ACTIVED(bool value) const;
    bool IS_CURRENT() const;
    /// true wears this shield, false takes the shield off (none); saves either way.
    void IS_CURRENT(bool value) const;
    bool UNLOCK() const { return true; }
    int LEVEL_UNLOCK() const;
    /// Base defense × 150 × 1.5, truncated.
    int PRICE() const;
};

}  // namespace game

#pragma once
// One hat of the catalogue. Authored, read-only; its derived properties read and write the live player record.

#include <string>

#include "foundation/TheEnumManager.hpp"

namespace game {

class HatData {
  public:
    using HAT = TheEnumManager::HAT;

    std::string strName;   // English
    std::string strName2;  // Chinese
    HAT eHat = HAT::none;
    TheEnumManager::KIND_OF_ITEM_STRONG eStrong = TheEnumManager::KIND_OF_ITEM_STRONG::weak;
    /// Sprite name: the shop icon, also drawn on the head.
    std::string sprIcon;
    /// Head hits the hat absorbs before it breaks.
    int iConfig_Headshot = 0;
    /// Percent bonus to the player's base hit points while worn.
    int iConfig_HpExtral = 0;

    bool ACTIVED() const;
    /// Writes the player record and saves.
    void ACTIVED(bool value) const;
    bool IS_CURRENT() const;
    /// true wears this hat, false takes the hat off (none); saves either way.
    void IS_CURRENT(bool value) const;
    bool UNLOCK() const { return true; }
    int LEVEL_UNLOCK() const;
    /// Headshot protection × 130 × 1.5, truncated.
    int PRICE() const;
};

}  // namespace game

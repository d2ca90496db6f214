#pragma once
// A armor row of the shop, with its remove button on the equipped row. The video offer grants its item
// through buyFromOffer.
// Setup has no check for none; the shop's armor list must not hold it.

#include "foundation/TheEnumManager.hpp"
#include "frontend/shop/ShopTrack.hpp"

namespace game {

class ArmorData;

class ShopTrackArmor : public ShopTrack {
  public:
    TheEnumManager::ARMOR eArmor = TheEnumManager::ARMOR::none;
    /// Looked up by Setup; nullptr until then or when the catalogue has no such armor.
    const ArmorData* ARMOR_DATA = nullptr;
    // The percent bonus label is the shared txtBonus (txtDamageExtral).

    void Setup(TheEnumManager::ARMOR _armor);
    /// Owns the item without taking coins (saves), refreshes the row and equips it as a choose press does.
    void buyFromOffer();

  protected:
    bool HasItem() const override { return ARMOR_DATA != nullptr; }
    bool Owned() const override;
    void Owned(bool value) override;
    bool Equipped() const override;
    void Equipped(bool value) override;
    int Price() const override;
    TheSoundManager::SOUND EquipSound() const override { return TheSoundManager::SOUND::ui_use_armor; }
    void SetupAgain() override { Setup(eArmor); }
};

}  // namespace game

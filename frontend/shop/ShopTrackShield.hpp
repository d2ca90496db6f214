#pragma once
// A shield row of the shop, with its remove button on the equipped row. The video offer grants its item
// through buyFromOffer.
// Setup with none does nothing: the row keeps its template look.

#include "foundation/TheEnumManager.hpp"
#include "frontend/shop/ShopTrack.hpp"

namespace game {

class ShieldData;

class ShopTrackShield : public ShopTrack {
  public:
    TheEnumManager::SHIELD eShield = TheEnumManager::SHIELD::none;
    /// Looked up by Setup; nullptr until then or when the catalogue has no such shield.
    const ShieldData* SHIELD_DATA = nullptr;
    // The percent bonus label is the shared txtBonus (txtArmorHpExtral).

    void Setup(TheEnumManager::SHIELD _shield);
    /// Owns the item without taking coins (saves), refreshes the row and equips it as a choose press does.
    void buyFromOffer();

  protected:
    bool HasItem() const override { return SHIELD_DATA != nullptr; }
    bool Owned() const override;
    void Owned(bool value) override;
    bool Equipped() const override;
    void Equipped(bool value) override;
    int Price() const override;
    TheSoundManager::SOUND EquipSound() const override { return TheSoundManager::SOUND::ui_use_shield; }
    void SetupAgain() override { Setup(eShield); }
};

}  // namespace game

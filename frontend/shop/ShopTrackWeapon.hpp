#pragma once
// A weapon row of the shop. The weapon named "Weapon_2" is the reward of the hint after level 5: it shows
// "lvl 5" until then and cannot be bought with coins; once the hint is pending one press grants and equips it.

#include "foundation/TheEnumManager.hpp"
#include "frontend/shop/ShopTrack.hpp"

namespace game {

class WeaponData;

class ShopTrackWeapon : public ShopTrack {
  public:
    /// The record's name of the hinted weapon.
    static constexpr const char* kHintedWeapon = "Weapon_2";

    TheEnumManager::WEAPON eWeapon = TheEnumManager::WEAPON::weapon_defaul;
    /// Looked up by Setup; nullptr when the catalogue has no such weapon.
    const WeaponData* WEAPON_DATA = nullptr;
    /// Background of the hinted weapon while it is not owned.
    SpritePtr spriTrackBlue2;

    void Setup(TheEnumManager::WEAPON _weapon);

  protected:
    bool HasItem() const override { return WEAPON_DATA != nullptr; }
    bool Owned() const override;
    void Owned(bool value) override;
    bool Equipped() const override;
    void Equipped(bool value) override;
    int Price() const override;
    TheSoundManager::SOUND EquipSound() const override { return TheSoundManager::SOUND::ui_use_weapon; }
    void SetupAgain() override { Setup(eWeapon); }
    bool BeforeChoose() override;
    void RefreshKind() override;

  private:
    bool IsHintedAndLocked() const;
};

}  // namespace game

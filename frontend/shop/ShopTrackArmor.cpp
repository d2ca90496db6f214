/*
 * Ties a shop row to one armor record: Setup looks the record up and fills the labels, and the
 * small overrides let ShopTrack read and write its state. Without a record the row reports not
 * owned, not equipped and price 0.
 */
#include "frontend/shop/ShopTrackArmor.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/ArmorData.hpp"
#include "foundation/TheWeaponManager.hpp"

namespace game {

void ShopTrackArmor::Setup(TheEnumManager::ARMOR _armor) {
    eArmor = _armor;
    ARMOR_DATA = TheWeaponManager::Instance ? TheWeaponManager::Instance->GetArmor(_armor) : nullptr;
    if (ARMOR_DATA) {
        ShowName(ARMOR_DATA->strName, ARMOR_DATA->strName2);
        ShowIcon(ARMOR_DATA->sprIcon);
        if (txtValue) txtValue->text("+" + std::to_string(ARMOR_DATA->iConfig_HP));
        // A stored 15 is shown as "+15%".
        if (txtBonus) txtBonus->text("+" + std::to_string(ARMOR_DATA->iConfig_DamageExtral) + "%");
    }
    HandleUpdateInfo();
}

// Ownership has to be set first: the choose press at the end then finds the item owned and equips
// it instead of charging coins.
void ShopTrackArmor::buyFromOffer() {
    if (!ARMOR_DATA) return;
    ARMOR_DATA->ACTIVED(true);
    Setup(eArmor);
    if (objBuyingFrame) objBuyingFrame->SetActive(false);
    SetButton(buChoose);
}

bool ShopTrackArmor::Owned() const { return ARMOR_DATA && ARMOR_DATA->ACTIVED(); }
void ShopTrackArmor::Owned(bool value) {
    if (ARMOR_DATA) ARMOR_DATA->ACTIVED(value);
}
bool ShopTrackArmor::Equipped() const { return ARMOR_DATA && ARMOR_DATA->IS_CURRENT(); }
void ShopTrackArmor::Equipped(bool value) {
    if (ARMOR_DATA) ARMOR_DATA->IS_CURRENT(value);
}
int ShopTrackArmor::Price() const { return ARMOR_DATA ? ARMOR_DATA->PRICE() : 0; }

}  // namespace game

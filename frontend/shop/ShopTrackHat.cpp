/*
 * Ties a shop row to one hat record, which Setup finds and the overrides pass on to ShopTrack. The
 * record pointer is the only link, so each override checks it and falls back to false or 0.
 */
#include "frontend/shop/ShopTrackHat.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/HatData.hpp"
#include "foundation/TheWeaponManager.hpp"

namespace game {

void ShopTrackHat::Setup(TheEnumManager::HAT _hat) {
    // Returns before any field changes, so a row already set up keeps its former hat.
    if (_hat == TheEnumManager::HAT::none) return;
    eHat = _hat;
    HAT_DATA = TheWeaponManager::Instance ? TheWeaponManager::Instance->GetHat(_hat) : nullptr;
    if (HAT_DATA) {
        ShowName(HAT_DATA->strName, HAT_DATA->strName2);
        ShowIcon(HAT_DATA->sprIcon);
        if (txtValue) txtValue->text(std::to_string(HAT_DATA->iConfig_Headshot));
        if (txtBonus) txtBonus->text("+" + std::to_string(HAT_DATA->iConfig_HpExtral) + "%");
    }
    HandleUpdateInfo();
}

// Grants the hat, then reuses the choose press to equip it; since the hat is owned by then, Choose
// never reaches the coin check.
void ShopTrackHat::buyFromOffer() {
    if (!HAT_DATA) return;
    HAT_DATA->ACTIVED(true);
    Setup(eHat);
    if (objBuyingFrame) objBuyingFrame->SetActive(false);
    SetButton(buChoose);
}

bool ShopTrackHat::Owned() const { return HAT_DATA && HAT_DATA->ACTIVED(); }
void ShopTrackHat::Owned(bool value) {
    if (HAT_DATA) HAT_DATA->ACTIVED(value);
}
bool ShopTrackHat::Equipped() const { return HAT_DATA && HAT_DATA->IS_CURRENT(); }
void ShopTrackHat::Equipped(bool value) {
    if (HAT_DATA) HAT_DATA->IS_CURRENT(value);
}
int ShopTrackHat::Price() const { return HAT_DATA ? HAT_DATA->PRICE() : 0; }

}  // namespace game

/*
 * Ties a shop row to one shield record, so that the shared refresh and button code in ShopTrack
 * can work on it. Setup picks the record and fills the labels, then the common refresh adds price
 * or equip state.
 */
#include "frontend/shop/ShopTrackShield.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/ShieldData.hpp"
#include "foundation/TheWeaponManager.hpp"

namespace game {

void ShopTrackShield::Setup(TheEnumManager::SHIELD _shield) {
    if (_shield == TheEnumManager::SHIELD::none) return;
    eShield = _shield;
    SHIELD_DATA = TheWeaponManager::Instance ? TheWeaponManager::Instance->GetShield(_shield) : nullptr;
    if (SHIELD_DATA) {
        ShowName(SHIELD_DATA->strName, SHIELD_DATA->strName2);
        ShowIcon(SHIELD_DATA->sprIcon);
        if (txtValue) txtValue->text(std::to_string(SHIELD_DATA->iConfig_BaseDefense));
        if (txtBonus) txtBonus->text("+" + std::to_string(SHIELD_DATA->iConfig_HpArmorExtral) + "%");
    }
    // Also runs when no record was found; the row then shows as not owned with price 0.
    HandleUpdateInfo();
}

// The order matters: grant, redraw, close the buy frame, then equip through the choose press,
// which takes the owned path and costs nothing.
void ShopTrackShield::buyFromOffer() {
    if (!SHIELD_DATA) return;
    SHIELD_DATA->ACTIVED(true);
    Setup(eShield);
    if (objBuyingFrame) objBuyingFrame->SetActive(false);
    SetButton(buChoose);
}

bool ShopTrackShield::Owned() const { return SHIELD_DATA && SHIELD_DATA->ACTIVED(); }
void ShopTrackShield::Owned(bool value) {
    if (SHIELD_DATA) SHIELD_DATA->ACTIVED(value);
}
bool ShopTrackShield::Equipped() const { return SHIELD_DATA && SHIELD_DATA->IS_CURRENT(); }
void ShopTrackShield::Equipped(bool value) {
    if (SHIELD_DATA) SHIELD_DATA->IS_CURRENT(value);
}
int ShopTrackShield::Price() const { return SHIELD_DATA ? SHIELD_DATA->PRICE() : 0; }

}  // namespace game

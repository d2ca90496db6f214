/*
 * Ties a shop row to one weapon record and adds the special case of the hinted weapon. While that
 * weapon is locked, RefreshKind replaces the price with a level label, and BeforeChoose decides
 * whether a press is refused or grants it. Other weapons pass both hooks untouched and follow the
 * common path in ShopTrack.
 */
#include "frontend/shop/ShopTrackWeapon.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/system/Preferences.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/TheEventManager.hpp"
#include "foundation/TheWeaponManager.hpp"
#include "foundation/WeaponData.hpp"
#include "frontend/Note.hpp"
#include "frontend/TheUiManager.hpp"
#include "persistence/PreferenceKeys.hpp"

namespace game {

void ShopTrackWeapon::Setup(TheEnumManager::WEAPON _weapon) {
    eWeapon = _weapon;
    WEAPON_DATA = TheWeaponManager::Instance ? TheWeaponManager::Instance->GetWeapon(_weapon) : nullptr;
    if (WEAPON_DATA) {
        ShowIcon(WEAPON_DATA->sprWeapon);
        if (txtValue) txtValue->text(std::to_string(WEAPON_DATA->DAMAGE_FOR_CHARACTER()));
    }
    HandleUpdateInfo();
}

bool ShopTrackWeapon::Owned() const { return WEAPON_DATA && WEAPON_DATA->ACTIVED(); }
void ShopTrackWeapon::Owned(bool value) {
    if (WEAPON_DATA) WEAPON_DATA->ACTIVED(value);
}
bool ShopTrackWeapon::Equipped() const { return WEAPON_DATA && WEAPON_DATA->IS_CURRENT(); }
void ShopTrackWeapon::Equipped(bool value) {
    if (WEAPON_DATA) WEAPON_DATA->IS_CURRENT(value);
}
int ShopTrackWeapon::Price() const { return WEAPON_DATA ? WEAPON_DATA->PRICE() : 0; }

// Turns false as soon as the weapon is owned, which ends the special look and the special press
// together.
bool ShopTrackWeapon::IsHintedAndLocked() const {
    return WEAPON_DATA && WEAPON_DATA->name == kHintedWeapon && !WEAPON_DATA->ACTIVED();
}

void ShopTrackWeapon::RefreshKind() {
    if (!IsHintedAndLocked()) return;
    // Not all digits, so the common refresh hides the price coin right after this.
    if (txtPrice) txtPrice->text("lvl 5");
    if (imaTrack) imaTrack->sprite(spriTrackBlue2);
}

bool ShopTrackWeapon::BeforeChoose() {
    if (!IsHintedAndLocked()) return true;
    // A missing key reads as 0 and counts as no pending hint; the press then ends with the note.
    if (engine::Preferences::GetInt(PreferenceKeys::Tutorials, 0) == 0) {
        TheSoundManager::PlaySound(TheSoundManager::SOUND::ui_show_popup);
        if (TheUiManager::Instance) TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::note);
        if (Note::Instance) Note::Instance->SetNote("notLevel");
        return false;
    }
    // The hint's reward: granted for nothing, and equipped by the rest of the press.
    WEAPON_DATA->ACTIVED(true);
    TheEventManager::OnUpdateInfo.Post();
    // Repeats the lookup and redraws this row, now with its ordinary owned look.
    Setup(eWeapon);
    if (objBuyingFrame) objBuyingFrame->SetActive(false);
    if (engine::GameObject* hint = engine::GameObject::Find("Tutorials")) {
        // Index 1 is the second child; a missing object or child is skipped without stopping the
        // grant.
        if (engine::Transform* arrow = hint->transform().GetChild(1)) arrow->gameObject().SetActive(false);
    }
    if (engine::GameObject* list = engine::GameObject::Find("Panel_weapon")) {
        if (auto* scroll = list->GetComponent<engine::ScrollRect>()) scroll->horizontal(true);
    }
    // Clears the pending hint now that its reward has been given.
    engine::Preferences::SetInt(PreferenceKeys::Tutorials, 0);
    engine::Preferences::SetInt(PreferenceKeys::showOffer, 0);
    // Lets Choose go on; it now finds the weapon owned and equips it without reaching the coin
    // check.
    return true;
}

}  // namespace game

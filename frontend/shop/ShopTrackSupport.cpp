/*
 * Runs a support item's row, which sells single units and has no owned or equipped state. The
 * record is looked up again on each use rather than kept, so nothing here has to be set up before
 * a refresh. Start fills the icon and first labels; after that a purchase posts OnUpdateInfo,
 * which brings the new count back through HandleUpdateInfo.
 */
#include "frontend/shop/ShopTrackSupport.hpp"

#include <string>

#include "audio/TheSoundManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/SupportData.hpp"
#include "foundation/TheEventManager.hpp"
#include "foundation/TheWeaponManager.hpp"
#include "frontend/Note.hpp"
#include "frontend/TheUiManager.hpp"
#include "persistence/TheDataManager.hpp"

namespace game {

namespace {

// Returns nullptr when the manager, the entry or its data is absent; callers then leave the row as
// it is.
const SupportData* Record(TheEnumManager::SUPPORT support) {
    if (!TheWeaponManager::Instance) return nullptr;
    const TheWeaponManager::Support* entry = TheWeaponManager::Instance->GetSupport(support);
    return entry ? entry->_supportData : nullptr;
}

}  // namespace

void ShopTrackSupport::Start() {
    imaTrack = GetComponent<engine::Image>();
    if (buBuy) buBuy->onClick.AddListener([this] { Buy(); });
    // The icon is set only here, as refreshes touch just the count and the price.
    if (const SupportData* data = Record(eSupport); data && imaIcon) {
        imaIcon->sprite(engine::Sprite::Find(data->sprIcon));
        imaIcon->preserveAspect(true);
    }
    HandleUpdateInfo();
}

void ShopTrackSupport::OnEnable() {
    TheEventManager::OnUpdateInfo.Subscribe({this, &ShopTrackSupport::HandleUpdateInfo});
}

void ShopTrackSupport::OnDisable() {
    TheEventManager::OnUpdateInfo.Unsubscribe({this, &ShopTrackSupport::HandleUpdateInfo});
}

void ShopTrackSupport::HandleUpdateInfo() {
    const SupportData* data = Record(eSupport);
    if (!data) return;
    // The "+1" is fixed text for the unit on sale: 2 units held read "2+1", and "3+1" after a
    // purchase.
    if (txtValue) txtValue->text(std::to_string(data->GetCurrentValue()) + "+1");
    if (txtPrive) txtPrive->text(std::to_string(data->iPrice));
}

void ShopTrackSupport::Buy() {
    const SupportData* data = Record(eSupport);
    if (!data || !TheDataManager::Instance) return;
    const int price = data->iPrice;
    ThePlayerData& record = TheDataManager::Instance->THE_DATA_PLAYER;
    // Checked before anything is written, so a refused purchase leaves coins and count unchanged.
    // With 50 coins and a price of 20 it goes on and leaves 30.
    if (record.iCoin < price) {
        TheSoundManager::PlaySound(TheSoundManager::SOUND::ui_show_popup);
        if (TheUiManager::Instance) TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::note);
        if (Note::Instance) Note::Instance->SetNote("not_enough_coin");
        engine::Log("not enough coin");
        return;
    }
    record.iCoin -= price;
    // Saves the record, the new coin count with it.
    data->SetValue(data->GetCurrentValue() + 1);
    // Posted after both writes, so listeners read the new coins and count.
    TheEventManager::OnUpdateInfo.Post();
    TheSoundManager::PlaySound(TheSoundManager::SOUND::sfx_coin);
}

}  // namespace game

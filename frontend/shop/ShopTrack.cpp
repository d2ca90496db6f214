/*
 * Draws an equipment row and carries out its button presses, leaving the item itself to virtual
 * methods that each kind answers. A subclass finds its item in Setup and then calls
 * HandleUpdateInfo, which reads ownership, equipped state and price afresh. A press goes through
 * SetButton to Choose, Buy or Remove. These write the change first and post OnUpdateInfo
 * afterwards, so the enabled rows redraw from the new state.
 */
#include "frontend/shop/ShopTrack.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/system/Preferences.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/TheEventManager.hpp"
#include "frontend/Note.hpp"
#include "frontend/TheUiManager.hpp"
#include "persistence/PreferenceKeys.hpp"
#include "persistence/TheDataManager.hpp"

namespace game {

namespace {

using SOUND = TheSoundManager::SOUND;

// Applied per frame, not per second: at 60 frames a second the rays turn 6 degrees a second, a
// full turn in 3600 frames.
constexpr float kRayStepDegrees = 0.1f;

void Show(engine::GameObject* object, bool value) {
    if (object) object->SetActive(value);
}

void Show(engine::Button* button, bool value) {
    if (button) button->gameObject().SetActive(value);
}

// True only for a non-empty label made of digits: "350" passes, while "EQUIP", "lvl 5" and "" do
// not.
bool IsPrice(const std::string& label) {
    return !label.empty() && label.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

int ShopTrack::Language() {
    const int fallback = TheDataManager::Instance ? static_cast<int>(TheDataManager::Instance->currentName) : 1;
    return engine::Preferences::GetInt(PreferenceKeys::language, fallback);
}

void ShopTrack::Awake() {
    // Each listener captures its own button, because SetButton tells presses apart by comparing
    // pointers.
    for (engine::Button* button : {buChoose, buBuy, buBack, buRemove}) {
        if (button) button->onClick.AddListener([this, button] { SetButton(button); });
    }
}

void ShopTrack::OnEnable() { TheEventManager::OnUpdateInfo.Subscribe({this, &ShopTrack::HandleUpdateInfo}); }

void ShopTrack::OnDisable() { TheEventManager::OnUpdateInfo.Unsubscribe({this, &ShopTrack::HandleUpdateInfo}); }

void ShopTrack::Update() {
    if (!objRay) return;
    vEuler.z -= kRayStepDegrees;
    objRay->transform().eulerAngles(vEuler);
}

void ShopTrack::HandleUpdateInfo() {
    Show(objBuyingFrame, false);
    if (!Owned()) {
        Show(objRay, false);
        Show(buRemove, false);
        if (imaTrack) imaTrack->sprite(spriTrackBlue);
        if (txtPrice) txtPrice->text(std::to_string(Price()));
    } else {
        if (imaTrack) imaTrack->sprite(sprTrackYellow);
        const int language = Language();
        const bool equipped = Equipped();
        Show(objRay, equipped);
        Show(buRemove, equipped);
        if (txtPrice && (language == 0 || language == 1)) {
            if (equipped) {
                txtPrice->text(language == 1 ? "EQUIPED" : "已装备");
            } else {
                txtPrice->text(language == 1 ? "EQUIP" : "装备");
            }
        }
    }
    if (imaLock) imaLock->color(engine::Color::clear());
    if (imaIcon) imaIcon->color(engine::Color::white());
    if (txtRequestLevel) txtRequestLevel->text("");
    // Runs after the common label and background are set, so a kind can replace them.
    RefreshKind();
    // Must stay last: it reads the final label, including one that RefreshKind has just written.
    if (objPriceCoin) objPriceCoin->SetActive(txtPrice && IsPrice(txtPrice->text()));
}

void ShopTrack::SetButton(engine::Button* _bu) {
    // Unset button fields are null too, so without this check a null argument would match the
    // first unset one.
    if (!_bu) return;
    if (_bu == buChoose) {
        Choose();
    } else if (_bu == buBuy) {
        Buy();
    } else if (_bu == buBack) {
        TheSoundManager::PlaySound(SOUND::ui_click_back);
        Show(objBuyingFrame, false);
    } else if (_bu == buRemove) {
        Remove();
    }
}

void ShopTrack::Choose() {
    // BeforeChoose comes ahead of the ownership test because it may grant the item, which then
    // takes the equip path below.
    if (!HasItem() || !BeforeChoose()) return;
    if (Owned()) {
        Equip();
        return;
    }
    ThePlayerData* record = TheDataManager::Instance ? &TheDataManager::Instance->THE_DATA_PLAYER : nullptr;
    if (!record) return;
    // Exact change is enough: 300 coins buy an item priced 300, while 299 bring up the note.
    if (record->iCoin < Price()) {
        TheSoundManager::PlaySound(SOUND::ui_show_popup);
        if (TheUiManager::Instance) TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::note);
        if (Note::Instance) Note::Instance->SetNote("not_enough_coin");
        engine::Log("Not ennough coin");
        return;
    }
    TheSoundManager::PlaySound(SOUND::ui_click_next);
    Show(objBuyingFrame, true);
    Buy();
}

// The equipped state is written before either event is posted, since listeners such as
// HandleUpdateInfo read it back at once.
void ShopTrack::Equip() {
    engine::Log("ACTIVED");
    Equipped(true);
    TheEventManager::OnChangeOutfit.Post();
    TheEventManager::OnUpdateInfo.Post();
    TheSoundManager::PlaySound(EquipSound());
}

void ShopTrack::Buy() {
    if (!HasItem() || !TheDataManager::Instance) return;
    // The coins are taken before Owned(true), because that call saves the record and must include
    // the new balance.
    TheDataManager::Instance->THE_DATA_PLAYER.iCoin -= Price();
    Owned(true);
    TheSoundManager::PlaySound(SOUND::sfx_coin);
    TheEventManager::OnUpdateInfo.Post();
    SetupAgain();
    Show(objBuyingFrame, false);
}

void ShopTrack::Remove() {
    // A row without a remove button stops here, so its item stays equipped.
    if (!HasItem() || !buRemove) return;
    Equipped(false);
    TheEventManager::OnChangeOutfit.Post();
    TheEventManager::OnUpdateInfo.Post();
    TheSoundManager::PlaySound(SOUND::ui_click_back);
}

void ShopTrack::ShowName(const std::string& en, const std::string& cn) {
    if (!txtName) return;
    const int language = Language();
    if (language == 1) txtName->text(en);
    if (language == 0) txtName->text(cn);
}

void ShopTrack::ShowIcon(const std::string& spriteName) {
    if (!imaIcon) return;
    imaIcon->sprite(engine::Sprite::Find(spriteName));
    imaIcon->preserveAspect(true);
}

}  // namespace game

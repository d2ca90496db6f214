/*
 * Runs the battle's support buttons, each with a stock, a cooldown and a dark overlay. Start may
 * grant a first volley and then has every unit load its stock and bind its button; Update counts
 * the cooldowns down in game time, so they stand still while time is stopped. A press goes to
 * Active, which checks the battle status and IsReady, spends one item, stores the new stock and
 * posts an event that carries out the effect elsewhere.
 */
#include "battle/scene/TheSupportManager.hpp"

#include <algorithm>
#include <string>

#include "audio/TheSoundManager.hpp"
#include "battle/character/Character.hpp"
#include "battle/scene/MainCode_Gameplay.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/system/Preferences.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/CurrentProgress.hpp"
#include "foundation/SupportData.hpp"
#include "foundation/TheEventManager.hpp"
#include "foundation/TheWeaponManager.hpp"
#include "persistence/PreferenceKeys.hpp"

namespace game {

namespace {

using SUPPORT = TheEnumManager::SUPPORT;
using SOUND = TheSoundManager::SOUND;

constexpr int kFirstVolleyLevel = 6;

// Looks the hint up by name and child position on each call. The count is checked before GetChild,
// so a bar with too few children gives null, which callers treat as no hint.
engine::GameObject* VolleyHint() {
    engine::GameObject* bar = engine::GameObject::Find("Button");
    if (!bar || bar->transform().childCount() <= TheSupportManager::kHintChild) return nullptr;
    engine::Transform* hint = bar->transform().GetChild(TheSupportManager::kHintChild);
    return hint ? &hint->gameObject() : nullptr;
}

// The shield case leaves the switch for the final return, which also serves as the fallback for a
// value not listed.
SOUND SoundOf(SUPPORT support) {
    switch (support) {
        case SUPPORT::supper_arrow:
            return SOUND::sfx_support_super_arrow;
        case SUPPORT::freeze:
            return SOUND::sfx_support_freeze;
        case SUPPORT::more_hp:
            return SOUND::sfx_support_morehp;
        case SUPPORT::shield:
            break;
    }
    return SOUND::sfx_support_shield;
}

// A missing controller counts as not playing, so presses are ignored.
bool BattlePlaying() {
    const MainCode_Gameplay* controller = MainCode_Gameplay::Instance;
    return controller && controller->GAME_MANAGER.IsCurrent(GameManager::GAME_STATUS::playing);
}

}  // namespace

const SupportData* TheSupportManager::UnitSupport::Data() const {
    const TheWeaponManager* catalogue = TheWeaponManager::Instance;
    const TheWeaponManager::Support* entry = catalogue ? catalogue->GetSupport(eSupport) : nullptr;
    return entry ? entry->_supportData : nullptr;
}

// The countdown starts at the full fTimeDelay set beforehand, so a positive delay keeps the
// support unavailable at the start of the battle too.
void TheSupportManager::UnitSupport::Init() {
    const SupportData* data = Data();
    iValue = data ? data->GetCurrentValue() : 0;
    // The scene's entries live in the manager's list, which does not change size once the battle runs.
    if (buActive) buActive->onClick.AddListener([this] { Active(); });
    ShowInfo();
    fCountTime = fTimeDelay;
}

void TheSupportManager::UnitSupport::ShowInfo() {
    if (iValue > 0) {
        if (txtValue) txtValue->text(std::to_string(iValue));
        return;
    }
    if (txtValue) txtValue->text("0");
    // With the stock gone the overlay is filled completely, and it stays so because Tick returns
    // early below one item.
    if (imaBlack) imaBlack->fillAmount(1.0f);
}

bool TheSupportManager::UnitSupport::IsReady() const {
    const Character* player = Character::Instance;
    if (!player || player->isDie() || iValue <= 0 || fCountTime > 0.0f) return false;
    // Healing is refused while the hit-point factor is exactly 1, so an item is not spent at full
    // health.
    return eSupport != SUPPORT::more_hp || player->FACTOR_HP() != 1.0f;
}

void TheSupportManager::UnitSupport::Active() {
    if (!BattlePlaying()) return;
    if (!IsReady()) {
        engine::Log("Ohh..");
        return;
    }
    const SupportData* data = Data();
    const float seconds = data ? data->fProccessTime : 0.0f;
    // Both values take the support's own duration, replacing the initial delay, so the overlay's
    // share is measured against the cooldown now running.
    fTimeDelay = seconds;
    fCountTime = seconds;
    --iValue;
    ShowInfo();
    if (data) data->SetValue(iValue);
    TheSoundManager::PlaySound(SoundOf(eSupport));
    if (eSupport == SUPPORT::supper_arrow) {
        if (engine::GameObject* hint = VolleyHint()) hint->SetActive(false);
    }
    // Posted last, when the stock, cooldown and label already show the spent item to whoever
    // handles the event.
    TheEventManager::PostSupportEvent_OnActivedSupport(eSupport);
}

void TheSupportManager::UnitSupport::Tick(float deltaTime) {
    if (iValue < 1) return;
    if (fCountTime > 0.0f) fCountTime -= deltaTime;
    // A cooldown of no length leaves nothing to show.
    const float left = fTimeDelay > 0.0f ? fCountTime / fTimeDelay : 0.0f;
    // With a delay of 10 s and 6 s left the overlay is 0.6 full. The last step can take the
    // countdown slightly below zero, which the clamp turns into an empty overlay.
    if (imaBlack) imaBlack->fillAmount(std::clamp(left, 0.0f, 1.0f));
}

// The pointer refers to the entry inside LIST_SUPPORT, so changes through it affect the live unit;
// null means the kind is not in the list.
TheSupportManager::UnitSupport* TheSupportManager::GetSupport(TheEnumManager::SUPPORT _support) {
    const auto found = std::find_if(LIST_SUPPORT.begin(), LIST_SUPPORT.end(),
                                    [_support](const UnitSupport& unit) { return unit.eSupport == _support; });
    return found == LIST_SUPPORT.end() ? nullptr : &*found;
}

void TheSupportManager::Awake() {
    if (!Instance) Instance = this;
}

void TheSupportManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TheSupportManager::Start() {
    // Must come before Init, which reads the stock once; a volley granted later would not appear
    // in iValue.
    GrantFirstVolley();
    for (UnitSupport& unit : LIST_SUPPORT) unit.Init();
}

void TheSupportManager::Update() {
    const float dt = engine::Time::deltaTime();
    for (UnitSupport& unit : LIST_SUPPORT) unit.Tick(dt);
}

// Acts on one level and once per stored flag, so replaying that level grants nothing more.
void TheSupportManager::GrantFirstVolley() {
    const CurrentProgress* progress = CurrentProgress::Instance;
    if (!progress || progress->CURRENT_LEVEL() != kFirstVolleyLevel) return;
    if (engine::Preferences::GetInt(PreferenceKeys::Tutorials2) != 0) return;
    engine::Preferences::SetInt(PreferenceKeys::Tutorials2, 1);
    const TheWeaponManager* catalogue = TheWeaponManager::Instance;
    const TheWeaponManager::Support* volley = catalogue ? catalogue->GetSupport(SUPPORT::supper_arrow) : nullptr;
    if (volley && volley->_supportData) {
        const int owned = volley->_supportData->GetCurrentValue();
        // Tops up an empty stock only: 0 becomes 1, while 3 stays 3. The hint below is shown in
        // both cases, and using the volley hides it.
        if (owned <= 0) volley->_supportData->SetValue(owned + 1);
    }
    if (engine::GameObject* hint = VolleyHint()) hint->SetActive(true);
}

}  // namespace game

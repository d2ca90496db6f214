/*
 * Runs the main menu: it wires the buttons, fills the labels from the player record, adds up the
 * stats of the equipped items, hints at items the player can afford and times the offer. Awake
 * registers the menu and resumes a stored countdown, Start sets up panels and listeners, and Init
 * follows after a delay for the item lists and the music. Stats are recomputed whenever
 * OnUpdateInfo is posted while the menu is enabled. The offer's start time is kept in the
 * preferences: closeOffer writes it, RestoreOfferCountdown works out the time left from it, and
 * CountDown ticks once a second.
 */
#include "frontend/menu/MainCode_Menu.hpp"

#include <functional>
#include <string>

#include <fmt/format.h>

#include "audio/MusicManager.hpp"
#include "audio/TheSoundManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Camera.hpp"
#include "engine/system/Preferences.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/ArmorData.hpp"
#include "foundation/CharacterData.hpp"
#include "foundation/HatData.hpp"
#include "foundation/ShieldData.hpp"
#include "foundation/TheEventManager.hpp"
#include "foundation/TheWeaponManager.hpp"
#include "foundation/WeaponData.hpp"
#include "frontend/TheUiManager.hpp"
#include "frontend/menu/OfferClock.hpp"
#include "frontend/shop/ShopTrackArmor.hpp"
#include "frontend/shop/ShopTrackHat.hpp"
#include "frontend/shop/ShopTrackShield.hpp"
#include "persistence/PreferenceKeys.hpp"
#include "persistence/TheDataManager.hpp"
#include "platform/ASSDK.hpp"

namespace game {

namespace {

using SOUND = TheSoundManager::SOUND;
using PanelTyle = PanelManager::PanelTyle;

// Points into the data manager's own record, so writes through it change the live data. Null
// without a data manager, which callers have to check.
ThePlayerData* Record() { return TheDataManager::Instance ? &TheDataManager::Instance->THE_DATA_PLAYER : nullptr; }

// Skips labels that are not set, so callers need not test each one.
void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text(value);
}

// Switches the label's parent rather than the label, so everything else under that parent appears
// and disappears with it.
void ShowParent(engine::Text* text, bool value) {
    if (!text) return;
    if (engine::Transform* parent = text->transform().parent()) parent->gameObject().SetActive(value);
}

}  // namespace

void MainCode_Menu::Awake() {
    // The first menu keeps Instance, while MenuLink follows the latest one. OnDestroy therefore
    // clears each only if it still points to this object.
    if (!Instance) Instance = this;
    MenuLink::Instance = this;
    // The callback is held outside the menu, so it looks up Instance when called instead of
    // capturing this, and does nothing once the menu is gone.
    ASSDK::frontEnd.firstInGame = [] {
        if (MainCode_Menu::Instance) MainCode_Menu::Instance->firstInGame();
    };
    InvokeRepeating("ShowButtonWatchAd", 0.0f, 1.0f, [this] { ShowButtonWatchAd(); });
    RestoreOfferCountdown();
}

void MainCode_Menu::RestoreOfferCountdown() {
    const std::string stored = engine::Preferences::GetString(PreferenceKeys::offerTime, "");
    if (stored.empty()) {
        SetText(txtFreeCoin, "+100");
        return;
    }
    const std::optional<std::tm> then = OfferClock::Parse(stored);
    // The current time takes the same trip through Format and Parse as the stored one, so both are
    // compared in the same form and precision.
    const std::optional<std::tm> now = OfferClock::Parse(OfferClock::Format(OfferClock::Now()));
    // A value this menu did not write counts as an expired countdown rather than one that never ends.
    const long long elapsed = then && now ? OfferClock::SecondsBetween(*then, *now) : kOfferSeconds + 1;
    // Exactly kOfferSeconds is not yet expired: CountDown then starts at 0, shows 00:00 and closes
    // the offer one second later.
    if (elapsed > kOfferSeconds) {
        engine::Preferences::SetString(PreferenceKeys::offerTime, "");
        return;
    }
    if (m_PanelManager.showOffer) m_PanelManager.showOffer->SetActive(true);
    CountDown(static_cast<int>(kOfferSeconds - elapsed));
}

void MainCode_Menu::Start() {
    if (TheUiManager::Instance) {
        if (engine::GameObject* camera = engine::GameObject::Find("Main Camera")) {
            if (auto* cam = camera->GetComponent<engine::Camera>())
                TheUiManager::Instance->SetCameraForPopupCanvas(*cam);
        }
    }
    // The back pointer is set first so that it is in place when the panel manager initialises.
    m_PanelManager.menu = this;
    m_PanelManager.Init();
    m_OutfitPanel.Init();
    Invoke("Init", kInitDelaySeconds, [this] { Init(); });
    BindButtons();
    TheEventManager::OnUpdateInfo.Post();
    if (objTextTest) {
        // The test object is shown only in debug mode; without a data manager it is hidden.
        const bool debug = TheDataManager::Instance && TheDataManager::Instance->eMode == TheDataManager::MODE::Debug;
        objTextTest->SetActive(debug);
    }
    for (engine::Button* button : backToBattle) {
        if (button) button->onClick.AddListener([this] { m_PanelManager.Show(PanelTyle::battle); });
    }
    initLanguage();
    initTutorials();
}

void MainCode_Menu::BindButtons() {
    for (engine::Button* button : {buPlayMode_Campain, buPlayMode_Nightmare, buVideoReward, buSetting, buFreeCoin}) {
        // Each listener captures its own button by value, because SetButton tells the buttons
        // apart by comparing pointers.
        if (button) button->onClick.AddListener([this, button] { SetButton(button); });
    }
}

// Paired with OnDisable, so a disabled menu gets no updates and enabling it again does not add a
// second subscription.
void MainCode_Menu::OnEnable() { TheEventManager::OnUpdateInfo.Subscribe({this, &MainCode_Menu::HandleOnUpdateInfo}); }

void MainCode_Menu::OnDisable() {
    TheEventManager::OnUpdateInfo.Unsubscribe({this, &MainCode_Menu::HandleOnUpdateInfo});
}

void MainCode_Menu::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (MenuLink::Instance == this) MenuLink::Instance = nullptr;
}

void MainCode_Menu::Init() {
    m_ItemPanelManager.Init();
    if (MusicManager::Instance) MusicManager::Instance->Play();
}

void MainCode_Menu::initLanguage() {
    const int fallback = TheDataManager::Instance ? static_cast<int>(TheDataManager::Instance->currentName) : 1;
    // The stored choice comes first, then the data manager's current language, then 1, which is
    // English.
    const int language = engine::Preferences::GetInt(PreferenceKeys::language, fallback);
    std::string level;
    std::string best;
    if (language == 1) {
        level = "LEVEL";
        best = "BEST";
    } else if (language == 0) {
        level = "关卡";
        best = "最高分";
    }
    const ThePlayerData* record = Record();
    if (txtCampaint_CurrentLevel && record) {
        // The record's level is shown less one: a stored 5 reads "LEVEL 4".
        SetText(txtCampaint_CurrentLevel, level + " " + std::to_string(record->iCampaint_CurrentLevel - 1));
        SetText(txtCampaint_HighScore, best + " " + std::to_string(record->iCampaint_HighScore));
        SetText(txtNightmare_CurrentLevel, level + " " + std::to_string(record->iNightmare_CurrentLevel - 1));
        SetText(txtNightmare_HighScore, best + " " + std::to_string(record->iNightmare_HighScore));
    }
    if (BattleLink::Instance) BattleLink::Instance->changeLanguage();
}

void MainCode_Menu::initTutorials() {
    // The hint is shown only while the stored value is exactly 1; a missing value counts as 0.
    if (engine::Preferences::GetInt(PreferenceKeys::Tutorials, 0) != 1) return;
    if (engine::GameObject* hint = engine::GameObject::Find("Tutorials")) {
        if (engine::Transform* first = hint->transform().GetChild(0)) first->gameObject().SetActive(true);
    }
}

void MainCode_Menu::SetButton(engine::Button* _bu) {
    if (!_bu) return;
    ThePlayerData* record = Record();
    if (_bu == buPlayMode_Campain || _bu == buPlayMode_Nightmare) {
        TheSoundManager::PlaySound(SOUND::ui_start_battle);
        // The mode goes into the record before the scene load is requested, so the battle cannot
        // start loading with the previous choice.
        if (record) {
            record->eGAME_MODE =
                _bu == buPlayMode_Campain ? TheEnumManager::GAME_MODE::campain : TheEnumManager::GAME_MODE::nightmare;
        }
        if (TheUiManager::Instance) TheUiManager::Instance->LoadScene(TheUiManager::SCENE::Gameplay);
    } else if (_bu == buVideoReward) {
        TheSoundManager::PlaySound(SOUND::ui_click_next);
        if (TheUiManager::Instance) TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::video_reward);
    } else if (_bu == buSetting) {
        TheSoundManager::PlaySound(SOUND::ui_click_next);
        if (TheUiManager::Instance) TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::setting);
    } else if (_bu == buFreeCoin) {
        TheSoundManager::PlaySound(SOUND::ui_click_next);
        if (!ASSDK::instance) return;
        // The video may end after the menu has been destroyed. The reference then yields null and
        // the reward coroutine is not started.
        engine::Ref<MainCode_Menu> self(this);
        ASSDK::instance->showVideo(
            [self] {
                if (MainCode_Menu* menu = self.get()) {
                    menu->StartCoroutine(ASSDK::IeVideoAdsSeccefull(ASSDK::REWARED_VIDEO::free_gem));
                }
            },
            "B");
    }
}

void MainCode_Menu::ShowPlayerInfo(bool _active) {
    for (engine::Text* text : {txtPlayer_Hp, txtPlayer_Shield, txtPlayer_Hat, txtPlayer_Damage}) {
        ShowParent(text, _active);
    }
}

void MainCode_Menu::HandleOnUpdateInfo() {
    // Zeros go in first so that an empty slot does not keep the number of an item worn earlier.
    // The hit points are written only at the end, so they stay unchanged if the catalogue or
    // record is absent.
    SetText(txtPlayer_Shield, "0");
    SetText(txtPlayer_Hat, "0");
    SetText(txtPlayer_Damage, "0");
    const TheWeaponManager* catalogue = TheWeaponManager::Instance;
    const ThePlayerData* record = Record();
    if (!catalogue || !record) return;
    const WeaponData* weapon = catalogue->GetWeapon(record->WEAPON_IN_USE);
    const ShieldData* shield = catalogue->GetShield(record->SHIELD_IN_USE);
    const HatData* hat = catalogue->GetHat(record->HAT_N_USE);
    const ArmorData* armor = catalogue->GetArmor(record->CURRENT_ARMOR);
    const int baseDamage = weapon ? weapon->DAMAGE_FOR_CHARACTER() : 0;
    if (weapon) SetText(txtPlayer_Damage, std::to_string(baseDamage));
    if (shield) SetText(txtPlayer_Shield, std::to_string(shield->iConfig_BaseDefense));
    const CharacterData* player = catalogue->GetCharacterData(TheEnumManager::KIND_OF_CHARACTER::character);
    int hp = player ? player->BASE_HP() : 0;
    if (hat) {
        SetText(txtPlayer_Hat, std::to_string(hat->iConfig_Headshot));
        // The hat adds a percentage of the character's base hit points, before any armour: base
        // 200 with 50 percent gives 300. The cast drops any fraction.
        hp += static_cast<int>(static_cast<float>(hat->iConfig_HpExtral) / 100.0f * static_cast<float>(hp));
    }
    if (armor) {
        int extra = armor->iConfig_HP;
        // The shield's bonus raises only the armour's share. Armour of 40 with 25 percent adds 40
        // + 10 = 50, taking the 300 above to 350.
        if (shield) extra += (extra * shield->iConfig_HpArmorExtral) / 100;
        hp += extra;
        // Replaces the plain weapon damage written earlier. The division is in integers and rounds
        // down: 30 with 15 percent is 30 + 450 / 100 = 34.
        SetText(txtPlayer_Damage, std::to_string(baseDamage + (baseDamage * armor->iConfig_DamageExtral) / 100));
    }
    SetText(txtPlayer_Hp, std::to_string(hp));
}

void MainCode_Menu::ShowButtonWatchAd() {
    if (buFreeCoin) buFreeCoin->gameObject().SetActive(true);
    SetText(txtFreeCoin, "+" + std::to_string(iFreeCoin));
}

void MainCode_Menu::firstInGame() {
    for (int i = 0; i <= 11; ++i) {
        // A zero marks an item as not yet hinted, so the testCoin call below may point to it
        // again.
        engine::Preferences::SetInt(PreferenceKeys::weapon(i), 0);
        engine::Preferences::SetInt(PreferenceKeys::hat(i), 0);
        engine::Preferences::SetInt(PreferenceKeys::shield(i), 0);
        engine::Preferences::SetInt(PreferenceKeys::armor(i), 0);
    }
    testCoin();
}

namespace {

// One kind of the afford-hint: the item at an index (nullptr when none), its hint key, and the index range.
template <class Item>
struct HintKind {
    std::function<const Item*(int)> item;
    std::function<std::string(int)> key;
    // The defaults describe an empty range, so a kind without bounds hints at nothing.
    int first = 1;
    int last = 0;
};

// Finds one item after the first owned one that is affordable and has not been hinted at, marks it
// in the preferences and returns true. The mark is what makes each item count once, so calling
// this has a lasting effect even if the result is ignored.
template <class Item>
bool HintOneOf(const HintKind<Item>& kind, int coins) {
    // With no owned item in the range, the search below begins at index 1, whatever kind.first is.
    int start = 1;
    for (int i = kind.first; i <= kind.last; ++i) {
        const Item* item = kind.item(i);
        if (item && item->ACTIVED()) {
            // Stops at the lowest owned index. If items 3 and 5 are owned, the search starts at 4
            // and passes over 5 because it is owned.
            start = i + 1;
            break;
        }
    }
    for (int i = start; i <= kind.last; ++i) {
        const Item* item = kind.item(i);
        if (!item || item->ACTIVED() || item->PRICE() > coins) continue;
        if (engine::Preferences::GetInt(kind.key(i), 0) != 0) continue;
        engine::Preferences::SetInt(kind.key(i), 1);
        return true;
    }
    return false;
}

}  // namespace

void MainCode_Menu::testCoin() {
    if (canBuyItemTip) canBuyItemTip->SetActive(false);
    // While the weapon panel is open the tip stays hidden, and returning here also keeps items
    // from being marked as hinted.
    for (const PanelManager::UnitPanel& panel : m_PanelManager.LIST_PANEL) {
        if (panel.ePanelTyle == PanelTyle::weapon && panel.objPanel && panel.objPanel->activeInHierarchy()) return;
    }
    const TheWeaponManager* catalogue = TheWeaponManager::Instance;
    const ThePlayerData* record = Record();
    if (!catalogue || !record) return;
    const int coins = record->iCoin;
    using E = TheEnumManager;
    // All four kinds are evaluated before the results are read, so one call can mark up to one
    // item of each kind. Joining the calls with || would stop at the first hit. An empty catalogue
    // list gives a last index of -1 and the loops do not run.
    const bool hinted[] = {
        HintOneOf<WeaponData>({[catalogue](int i) { return catalogue->GetWeapon(static_cast<E::WEAPON>(i)); },
                               &PreferenceKeys::weapon, 2, 13},
                              coins),
        HintOneOf<HatData>({[catalogue](int i) { return catalogue->GetHat(static_cast<E::HAT>(i)); },
                            &PreferenceKeys::hat, 1, static_cast<int>(catalogue->LIST_HAT().size()) - 1},
                           coins),
        HintOneOf<ShieldData>({[catalogue](int i) { return catalogue->GetShield(static_cast<E::SHIELD>(i)); },
                               &PreferenceKeys::shield, 2, static_cast<int>(catalogue->LIST_SHIELD().size()) - 1},
                              coins),
        HintOneOf<ArmorData>({[catalogue](int i) { return catalogue->GetArmor(static_cast<E::ARMOR>(i)); },
                              &PreferenceKeys::armor, 1, static_cast<int>(catalogue->LIST_ARRMO().size()) - 1},
                             coins),
    };
    for (bool shown : hinted) {
        if (shown && canBuyItemTip) canBuyItemTip->SetActive(true);
    }
}

void MainCode_Menu::buyOffer() {
    if (!ASSDK::instance) return;
    // Guards against the menu being destroyed while the video plays, as in SetButton.
    engine::Ref<MainCode_Menu> self(this);
    ASSDK::instance->showVideo(
        [self] {
            if (MainCode_Menu* menu = self.get()) menu->GrantOffer();
        },
        "B");
}

void MainCode_Menu::GrantOffer() {
    const std::vector<ItemPanel>& lists = m_ItemPanelManager.LIST_ITEMS_PANEL;
    // Starts at 1, so the first item list takes no part in the offer.
    for (std::size_t i = 1; i < lists.size(); ++i) {
        const ItemPanel& list = lists[i];
        if (!list.mTranParent) continue;
        const bool shield = list.eKindOfItem == TheEnumManager::KIND_OF_ITEM::shield;
        // The offer's entry is found by its place among the children: the third for shields, the
        // second for the other lists. Reordering the rows changes what is granted.
        engine::Transform* entry = list.mTranParent->GetChild(shield ? 2 : 1);
        if (!entry) continue;
        engine::GameObject& row = entry->gameObject();
        if (auto* track = row.GetComponent<ShopTrackShield>(); track && shield) track->buyFromOffer();
        if (auto* track = row.GetComponent<ShopTrackHat>()) track->buyFromOffer();
        if (auto* track = row.GetComponent<ShopTrackArmor>()) track->buyFromOffer();
    }
    engine::Preferences::SetString(PreferenceKeys::offerTime, "");
    if (m_PanelManager.showOffer) m_PanelManager.showOffer->SetActive(false);
    // Passing true closes the window without starting a new countdown.
    closeOffer(true);
    m_ItemPanelManager.Init();
}

void MainCode_Menu::closeOffer(bool isBuy) {
    if (engine::GameObject* window = m_PanelManager.offer) {
        if (auto* animator = window->GetComponent<engine::Animator>()) animator->Play("closeOffer");
        // The window stays active for one second so the closing animation can be seen. The
        // reference covers the case that it is destroyed in that time.
        engine::Ref<engine::GameObject> target(window);
        Invoke("HideOffer", 1.0f, [target] {
            if (engine::GameObject* object = target.get()) object->SetActive(false);
        });
    }
    // A start time already stored means the countdown has begun, so closing the window again
    // neither restarts it nor adds a second chain of ticks.
    if (isBuy || !engine::Preferences::GetString(PreferenceKeys::offerTime, "").empty()) return;
    engine::Preferences::SetString(PreferenceKeys::offerTime, OfferClock::Format(OfferClock::Now()));
    if (m_PanelManager.showOffer) m_PanelManager.showOffer->SetActive(true);
    CountDown(kOfferSeconds);
}

void MainCode_Menu::clcikShowOffer() {
    if (engine::GameObject* window = m_PanelManager.offer) {
        // Activated before Play, since closeOffer leaves the window inactive.
        window->SetActive(true);
        if (auto* animator = window->GetComponent<engine::Animator>()) animator->Play("showOffer");
    }
}

// Shows t as minutes and seconds on the offer button's first child, then schedules the next tick:
// 125 reads "02:05". The ticking goes on even when the button or its text is absent.
void MainCode_Menu::CountDown(int t) {
    if (engine::GameObject* button = m_PanelManager.showOffer) {
        if (engine::Transform* child = button->transform().GetChild(0)) {
            if (auto* text = child->gameObject().GetComponent<engine::Text>()) {
                text->text(fmt::format("{:02}:{:02}", t / 60, t % 60));
            }
        }
    }
    const int next = t - 1;
    Invoke("CountDown", 1.0f, [this, next] {
        // Ends on reaching zero without drawing it, so a count begun at 1 shows 00:01 for a second
        // and then hides the button.
        if (next <= 0) {
            engine::Preferences::SetString(PreferenceKeys::offerTime, "");
            if (m_PanelManager.showOffer) m_PanelManager.showOffer->SetActive(false);
        } else {
            CountDown(next);
        }
    });
}

void MainCode_Menu::desGameObject(engine::GameObject* target) {
    if (target) engine::Destroy(target);
}

}  // namespace game

/*
 * Runs a battle from start to result. Start creates the player, background and level; after that
 * the object reacts to events: health changes redraw the bars, and a win or loss sets the
 * GAME_MANAGER status and opens a popup. Showing a popup stops time through timeScale, and hiding
 * the last one restores it. Update drives the aiming helper m_PlayerInput, which shares the
 * IsShotTouching flag set by OnPointerDown. The raised shield suspends that aiming through
 * isShieldAll. The score lives in TheLevel, and the label here mirrors it.
 */
#include "battle/scene/MainCode_Gameplay.hpp"

#include <memory>
#include <string>

#include "audio/MusicManager.hpp"
#include "audio/TheSoundManager.hpp"
#include "battle/character/Character.hpp"
#include "battle/level/LevelData.hpp"
#include "battle/outfit/AnimationManager.hpp"
#include "battle/rig/CharacterRigInstance.hpp"
#include "battle/scene/BattleAssets.hpp"
#include "battle/scene/TextScore.hpp"
#include "battle/scene/TheLevel.hpp"
#include "engine/core/CosmeticRandom.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Camera.hpp"
#include "engine/system/Input.hpp"
#include "engine/system/Preferences.hpp"
#include "engine/system/Resources.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/CharacterData.hpp"
#include "foundation/GameMath.hpp"
#include "foundation/HatData.hpp"
#include "foundation/ShieldData.hpp"
#include "foundation/TheEventManager.hpp"
#include "foundation/TheWeaponManager.hpp"
#include "foundation/pool/TheObjectPoolingManager.hpp"
#include "frontend/SceneLinks.hpp"
#include "persistence/PreferenceKeys.hpp"
#include "persistence/TheDataManager.hpp"

namespace game {

namespace {
using GAME_STATUS = GameManager::GAME_STATUS;

constexpr int kChinese = 0;
constexpr int kEnglish = 1;

// Falls back to English when no data manager is registered. The value is not limited to the two
// languages here, so callers test it before writing a label.
int CurrentLanguage() {
    const TheDataManager* data = TheDataManager::Instance;
    return data ? ToInt(data->currentName) : kEnglish;
}

std::string ScoreLine(int language, int score) {
    return (language == kChinese ? "分数：" : "SCORE: ") + std::to_string(score);
}

std::string LevelLine(int language, int level) {
    return (language == kChinese ? "关卡 " : "LEVEL ") + std::to_string(level);
}

void ShowHeadshotText(engine::GameObject* label, int language) {
    engine::Text* text = label ? label->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (text && (language == kChinese || language == kEnglish))
        text->text(language == kChinese ? "爆头！" : "HEADSHOT!");
}

// Fills in proportion to the points left and prints both numbers: 30 of 40 gives 0.75 and "30/40".
// The casts avoid integer division, which would give 0 here, and a full value of zero or less
// yields an empty bar instead of a division by zero.
void ShowDefense(UiBar& bar, int points, int full) {
    bar.SetFillmount(full > 0 ? static_cast<float>(points) / static_cast<float>(full) : 0.0f);
    bar.SetText(std::to_string(points) + "/" + std::to_string(full));
}

engine::Text* FirstChildText(engine::GameObject* object) {
    if (!object || object->transform().childCount() == 0) return nullptr;
    return object->transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
}
}  // namespace

void MainCode_Gameplay::Awake() {
    if (!Instance) Instance = this;
    if (!BattleLink::Instance) BattleLink::Instance = this;
    if (MusicManager* music = MusicManager::Instance) music->Play();
    if (engine::GameObject* camera = engine::GameObject::Find("Main Camera")) {
        auto* view = camera->GetComponent<engine::Camera>();
        if (PopupLink* popups = PopupLink::Instance; popups && view) popups->SetCameraForPopupCanvas(*view);
    }
    m_PlayerInput.controller = this;
    // The helper gets the address of the flag, not a copy, so a press recorded by OnPointerDown is
    // visible to it at once.
    m_PlayerInput.IsShotTouching = &IsShotTouching;
    // The player character is replaced on a revive, so it is looked up every time.
    m_PlayerInput.FindPlayer = []() -> const AimingSubject* { return Character::Instance; };
}

void MainCode_Gameplay::Start() {
    if (bBuildBattle) {
        const TheWeaponManager* catalogue = TheWeaponManager::Instance;
        const CharacterData* record =
            catalogue ? catalogue->GetCharacterData(TheEnumManager::KIND_OF_CHARACTER::character) : nullptr;
        if (!record || !engine::Instantiate(record->GetPrefab())) engine::Log("Gameplay: no player character");
    }
    GAME_MANAGER.SetStatus(GameManager::GAME_STATUS::loading);
    m_PlayerInput.Init();
    if (bBuildBattle) {
        LoadBackground();
        LoadLevel(GameMath::CurrentLevel());
    }
    if (buPause) buPause->onClick.AddListener([this] { Pause(); });
    languageIndex = engine::Preferences::GetInt(PreferenceKeys::language, CurrentLanguage());
    if (txtScore && (languageIndex == kChinese || languageIndex == kEnglish)) {
        txtScore->text(ScoreLine(languageIndex, 0));
    }
    ShowHeadshotText(objHeadshot, languageIndex);
    TheEventManager::PostGameEvent_OnUpdateInfo();
    isShieldAll = false;
    isBombHit = true;
}

// Levels up to 10 use background 0; above that the tens digit picks it: 11 to 19 give 1, 20 gives
// 2, and 125 gives 2 again because hundreds are ignored. The early return also keeps out
// single-digit levels, for which size() - 2 would wrap round.
int MainCode_Gameplay::BackgroundIndexFor(int level) {
    if (level <= 10) return 0;
    const std::string digits = std::to_string(level);
    return digits[digits.size() - 2] - '0';
}

void MainCode_Gameplay::LoadBackground() {
    const int level = GameMath::CurrentLevel();
    if (level > 10) engine::Log("BG: " + std::to_string(level).substr(0, 1));
    _indexOfBg = BackgroundIndexFor(level);
    // Tries "Bgs/bg_1" first and then the spelling with a zero, "Bgs/bg_01". With neither, an
    // empty prefab is kept and nothing is cloned.
    std::shared_ptr<const engine::Prefab> background =
        engine::Resources::Load<engine::Prefab>("Bgs/bg_" + std::to_string(_indexOfBg));
    if (!background) background = engine::Resources::Load<engine::Prefab>("Bgs/bg_0" + std::to_string(_indexOfBg));
    objCURRENG_BG = background ? *background : engine::Prefab{};
    if (objCURRENG_BG) engine::Instantiate(objCURRENG_BG);
}

// Outside campaign mode the first load is skipped, so those modes get the shared level, as does a
// campaign level with no asset. Without the shared one too, the battle runs on with no TheLevel
// created here.
void MainCode_Gameplay::LoadLevel(int _indexLevel) {
    std::shared_ptr<const LevelData> level;
    if (GameMath::CurrentMode() == TheEnumManager::GAME_MODE::campain) {
        level = engine::Resources::Load<LevelData>("Levels/Level_" + std::to_string(_indexLevel));
    }
    if (!level) level = engine::Resources::Load<LevelData>("Levels/Level_Defaul");
    if (!level) {
        engine::Log("Gameplay: no level asset");
        return;
    }
    engine::Instantiate(BattleAssets::Level(level));
}

void MainCode_Gameplay::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (BattleLink::Instance == this) BattleLink::Instance = nullptr;
}

// Each subscription needs its Unsubscribe in OnDisable with the same object and method pair, or
// the event would go on calling a disabled controller.
void MainCode_Gameplay::OnEnable() {
    TheEventManager::OnGameWin.Subscribe({this, &MainCode_Gameplay::HandleGameWin});
    TheEventManager::OnGameOver.Subscribe({this, &MainCode_Gameplay::HandleGameOver});
    TheEventManager::OnShowPopup.Subscribe({this, &MainCode_Gameplay::HandleShowPopup});
    TheEventManager::OnHidePopup.Subscribe({this, &MainCode_Gameplay::HandleHidePopup});
    TheEventManager::OnUpdateInfo.Subscribe({this, &MainCode_Gameplay::HandleUpdateInfo});
    TheEventManager::OnUpdatePlayerHealth.Subscribe({this, &MainCode_Gameplay::HandlePlayerHealth});
    TheEventManager::OnLoadLevelDone.Subscribe({this, &MainCode_Gameplay::HandleLevelLoadDone});
    m_PlayerInput.OnEnable();
}

void MainCode_Gameplay::OnDisable() {
    TheEventManager::OnGameWin.Unsubscribe({this, &MainCode_Gameplay::HandleGameWin});
    TheEventManager::OnGameOver.Unsubscribe({this, &MainCode_Gameplay::HandleGameOver});
    TheEventManager::OnShowPopup.Unsubscribe({this, &MainCode_Gameplay::HandleShowPopup});
    TheEventManager::OnHidePopup.Unsubscribe({this, &MainCode_Gameplay::HandleHidePopup});
    TheEventManager::OnUpdateInfo.Unsubscribe({this, &MainCode_Gameplay::HandleUpdateInfo});
    TheEventManager::OnUpdatePlayerHealth.Unsubscribe({this, &MainCode_Gameplay::HandlePlayerHealth});
    TheEventManager::OnLoadLevelDone.Unsubscribe({this, &MainCode_Gameplay::HandleLevelLoadDone});
    m_PlayerInput.OnDisable();
    if (TheDataManager* data = TheDataManager::Instance) data->SaveDataPlayer();
}

// The status check ignores a repeated win event, which would otherwise start a second coroutine
// and a second popup.
void MainCode_Gameplay::HandleGameWin() {
    if (GAME_MANAGER.IsCurrent(GameManager::GAME_STATUS::victory)) return;
    GAME_MANAGER.SetStatus(GameManager::GAME_STATUS::victory);
    objCURRENG_BG = {};
    StartCoroutine(IeWaitToShowWin());
}

engine::Routine MainCode_Gameplay::IeWaitToShowWin() {
    engine::Log("Set win");
    co_await engine::WaitForSeconds{0.1f};
    // A weapon still in flight can yet kill the player, so the result waits until CheckArrowAlive
    // reports none, polling at 0.3 s steps. With no level the loop ends at once.
    while (TheLevel::Instance && TheLevel::Instance->CheckArrowAlive()) {
        engine::Log("Arrow alive");
        co_await engine::WaitForSeconds{0.3f};
    }
    const Character* player = Character::Instance;
    if (player && player->isDie()) {
        // The status is normally still victory here, so HandleGameOver lets the call through and
        // the win turns into a defeat. If a game-over event came during the wait, its check stops
        // a second popup.
        HandleGameOver();
        co_return;
    }
    engine::Log("GAME WIN");
    if (PopupLink* popups = PopupLink::Instance) popups->ShowPopup(PopupKind::victory, 1.0f);
}

void MainCode_Gameplay::HandleGameOver() {
    if (GAME_MANAGER.IsCurrent(GameManager::GAME_STATUS::gameover)) return;
    GAME_MANAGER.SetStatus(GameManager::GAME_STATUS::gameover);
    if (PopupLink* popups = PopupLink::Instance) popups->ShowPopup(PopupKind::gameover, 2.0f);
}

void MainCode_Gameplay::HandleShowPopup() { engine::Runtime::Current().timeScale(0.0f); }

void MainCode_Gameplay::HandleHidePopup() {
    const PopupLink* popups = PopupLink::Instance;
    if (!popups || !popups->isShowing()) engine::Runtime::Current().timeScale(1.0f);
}

void MainCode_Gameplay::HandleUpdateInfo() {}

// Redraws the three bars from the current player. The event carries no values, so it has to be
// posted after hit points, shield or hat points change for the display to follow. Without a shield
// or hat the bar is empty and reads "0".
void MainCode_Gameplay::HandlePlayerHealth() {
    const Character* player = Character::Instance;
    if (!player) return;
    m_HpBar.SetFillmount(player->FACTOR_HP());
    m_HpBar.SetText(std::to_string(player->iCurrent_Hp) + "/" + std::to_string(player->iOriginal_hp));
    if (player->SHIELD) {
        ShowDefense(m_ShieldBar, player->DEFENSE_SHIELD, player->SHIELD->iConfig_BaseDefense);
    } else {
        m_ShieldBar.SetFillmount(0.0f);
        m_ShieldBar.SetText("0");
    }
    if (player->HAT) {
        ShowDefense(m_HatBar, player->DEFENSE_HAT, player->HAT->iConfig_Headshot);
    } else {
        m_HatBar.SetFillmount(0.0f);
        m_HatBar.SetText("0");
    }
    engine::GameObject* button = shieldAll ? shieldAll : engine::GameObject::Find("shieldAll");
    if (engine::Text* points = FirstChildText(button)) points->text(std::to_string(player->DEFENSE_SHIELD));
}

void MainCode_Gameplay::HandleLevelLoadDone() {
    if (txtLevel && (languageIndex == kChinese || languageIndex == kEnglish)) {
        txtLevel->text(LevelLine(languageIndex, GameMath::CurrentLevel()));
    }
    m_EnemyBar.SetFillmount(0.0f);
}

// Rewrites the labels in place, taking the score from TheLevel so that a switch in mid-battle
// keeps the points shown. An unknown language leaves the old texts standing.
void MainCode_Gameplay::changeLanguage() {
    const int language = CurrentLanguage();
    if (language != kChinese && language != kEnglish) return;
    if (txtLevel) txtLevel->text(LevelLine(language, GameMath::CurrentLevel()));
    const TheLevel* level = TheLevel::Instance;
    if (txtScore) txtScore->text(ScoreLine(language, level ? level->iPlayerScore : 0));
    ShowHeadshotText(objHeadshot, language);
}

// Revives by replacement: the old figure is destroyed and a new one cloned from the catalogue
// record, while TheLevel and its score are left alone. A Character pointer must therefore not be
// kept across this call. Setting the status back to playing lets Update react to the pause key
// again.
void MainCode_Gameplay::ContinueGame() {
    if (Character* old = Character::Instance) engine::Destroy(&old->gameObject());
    const TheWeaponManager* catalogue = TheWeaponManager::Instance;
    const CharacterData* record =
        catalogue ? catalogue->GetCharacterData(TheEnumManager::KIND_OF_CHARACTER::character) : nullptr;
    if (!record || !engine::Instantiate(record->GetPrefab())) engine::Log("Gameplay: no player character");
    GAME_MANAGER.SetStatus(GAME_STATUS::playing);
    if (PopupLink* popups = PopupLink::Instance) popups->HidePopup(PopupKind::gameover);
}

// Unlocks the raised shield: holdShieldAll refuses while isWatchAD is false.
void MainCode_Gameplay::GrantWatchAD() { isWatchAD = true; }

int MainCode_Gameplay::PlayerScore() const { return TheLevel::Instance ? TheLevel::Instance->iPlayerScore : 0; }

bool MainCode_Gameplay::AnyEnemyInScene() const {
    return TheLevel::Instance && TheLevel::Instance->iCountTotalEnemyOnGameplay > 0;
}

void MainCode_Gameplay::Pause() {
    TheSoundManager::PlaySound(TheSoundManager::SOUND::ui_click_next);
    if (PopupLink* popups = PopupLink::Instance) popups->ShowPopup(PopupKind::pause);
}

void MainCode_Gameplay::Update() {
    // The keyboard's pause, and the pause of a window that lost its focus (a fight must not go on unseen), for a
    // battle in progress with nothing on screen above it.
    const bool wantsPause = engine::Input::GetKeyDown(engine::KeyCode::Escape) || engine::Input::focusLost();
    if (wantsPause && GAME_MANAGER.IsCurrent(GAME_STATUS::playing)) {
        const PopupLink* popups = PopupLink::Instance;
        if (!popups || !popups->isShowing()) Pause();
    }
    // The aiming gets no updates while the shield is held, so raising it and drawing a throw
    // exclude each other.
    if (!isShieldAll) m_PlayerInput.Update();
}

// A press made while a popup shows is dropped; otherwise the shared flag would carry it into the
// aiming.
void MainCode_Gameplay::OnPointerDown() {
    const PopupLink* popups = PopupLink::Instance;
    if (!popups || !popups->isShowing()) IsShotTouching = true;
}

// The enumerator's numeric value is the number of points, so changing one changes the scoring. The
// total grows even when there is no label to show it.
void MainCode_Gameplay::SetScore(TheEnumManager::SCORE _score) {
    TheLevel* level = TheLevel::Instance;
    if (!level) return;
    level->iPlayerScore += ToInt(_score);
    if (!txtScore) return;
    const int language = CurrentLanguage();
    if (language == kChinese || language == kEnglish) txtScore->text(ScoreLine(language, level->iPlayerScore));
    // Hiding and showing again replays the label's appearance.
    txtScore->gameObject().SetActive(false);
    txtScore->gameObject().SetActive(true);
}

void MainCode_Gameplay::SetTextDamage(int _damage, engine::Vector2 _posOfEffect) {
    TheObjectPoolingManager* pools = TheObjectPoolingManager::Instance;
    auto* pool = pools ? pools->GetObjectPooling(TheEnumManager::POOL::effect_text_score) : nullptr;
    engine::GameObject* number = pool ? pool->GetObject() : nullptr;
    if (!number) return;
    // Scatters the number by up to one unit around the hit, so several at one spot are less likely
    // to cover each other. It is placed before it is activated, or it could appear at the pooled
    // object's former position.
    const engine::Vector2 at = _posOfEffect + engine::CosmeticRandom::InsideUnitCircle();
    number->transform().position({at.x, at.y, 0.0f});
    number->SetActive(true);
    if (auto* text = number->GetComponent<TextScore>()) text->ShowText("-" + std::to_string(_damage));
}

// Switching off first matters when a second headshot comes while the label is still up:
// SetActive(true) alone changes nothing on an active object, so its appearance would not replay.
void MainCode_Gameplay::ShowHeadshotLable() {
    if (!objHeadshot) return;
    objHeadshot->SetActive(false);
    objHeadshot->SetActive(true);
}

}  // namespace game

namespace game {

namespace {
engine::GameObject* RaisedShield(const Character& player) {
    const CharacterRigInstance* rig = player.Rig();
    engine::GameObject* render = rig ? rig->renderRoot() : nullptr;
    engine::Transform* bubble = render ? render->transform().Find("invincible") : nullptr;
    return bubble ? &bubble->gameObject() : nullptr;
}

AnimationManager::UnitAni* RaisedShieldAnimation(const Character& player) {
    return player.m_AnimationManager ? player.m_AnimationManager->GetAnimation("invincible") : nullptr;
}
}  // namespace

// Does nothing without a player, with no shield points left or before GrantWatchAD. The bubble and
// its animation are optional, but past those checks both flags are set regardless: isShieldAll
// halts the aiming in Update, and isBombHit stays false until the release.
void MainCode_Gameplay::holdShieldAll() {
    Character* player = Character::Instance;
    if (!player || player->DEFENSE_SHIELD <= 0 || !isWatchAD) return;
    if (engine::GameObject* bubble = RaisedShield(*player)) bubble->SetActive(true);
    if (AnimationManager::UnitAni* raised = RaisedShieldAnimation(*player)) raised->Play();
    isShieldAll = true;
    isBombHit = false;
}

// The flags are reset outside the player check, so letting go after the player is gone still gives
// the aiming back. After a refused hold this merely restores the values Start had set.
void MainCode_Gameplay::releaseShidleAll() {
    if (Character* player = Character::Instance) {
        if (engine::GameObject* bubble = RaisedShield(*player)) bubble->SetActive(false);
        if (AnimationManager::UnitAni* raised = RaisedShieldAnimation(*player)) raised->Stop();
    }
    isShieldAll = false;
    isBombHit = true;
}

}  // namespace game

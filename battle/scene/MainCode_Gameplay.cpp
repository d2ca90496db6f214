#include "battle/scene/MainCode_Gameplay.hpp"

#include <string>

#include <memory>
#include "battle/character/Character.hpp"
#include "battle/level/LevelData.hpp"
#include "battle/outfit/AnimationManager.hpp"
#include "battle/rig/CharacterRigInstance.hpp"
#include "battle/scene/BattleAssets.hpp"
#include "battle/scene/TextScore.hpp"
#include "battle/scene/TheLevel.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/system/Resources.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/CharacterData.hpp"
#include "foundation/GameMath.hpp"
#include "foundation/TheEventManager.hpp"
#include "foundation/TheWeaponManager.hpp"
#include "foundation/pool/TheObjectPoolingManager.hpp"
#include "frontend/SceneLinks.hpp"
#include "persistence/TheDataManager.hpp"

namespace game {

void MainCode_Gameplay::Awake() {
    if (!Instance) Instance = this;
    m_PlayerInput.controller = this;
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
    isShieldAll = false;
    isBombHit = true;
}

int MainCode_Gameplay::BackgroundIndexFor(int level) {
    if (level <= 10) return 0;
    const std::string digits = std::to_string(level);
    return digits[digits.size() - 2] - '0';
}

void MainCode_Gameplay::LoadBackground() {
    const int level = GameMath::CurrentLevel();
    if (level > 10) engine::Log("BG: " + std::to_string(level).substr(0, 1));
    _indexOfBg = BackgroundIndexFor(level);
    std::shared_ptr<const engine::Prefab> background =
        engine::Resources::Load<engine::Prefab>("Bgs/bg_" + std::to_string(_indexOfBg));
    if (!background) background = engine::Resources::Load<engine::Prefab>("Bgs/bg_0" + std::to_string(_indexOfBg));
    objCURRENG_BG = background ? *background : engine::Prefab{};
    if (objCURRENG_BG) engine::Instantiate(objCURRENG_BG);
}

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
}

void MainCode_Gameplay::OnEnable() {
    TheEventManager::OnGameWin.Subscribe({this, &MainCode_Gameplay::HandleGameWin});
    TheEventManager::OnGameOver.Subscribe({this, &MainCode_Gameplay::HandleGameOver});
    TheEventManager::OnShowPopup.Subscribe({this, &MainCode_Gameplay::HandleShowPopup});
    TheEventManager::OnHidePopup.Subscribe({this, &MainCode_Gameplay::HandleHidePopup});
    m_PlayerInput.OnEnable();
}

void MainCode_Gameplay::OnDisable() {
    TheEventManager::OnGameWin.Unsubscribe({this, &MainCode_Gameplay::HandleGameWin});
    TheEventManager::OnGameOver.Unsubscribe({this, &MainCode_Gameplay::HandleGameOver});
    TheEventManager::OnShowPopup.Unsubscribe({this, &MainCode_Gameplay::HandleShowPopup});
    TheEventManager::OnHidePopup.Unsubscribe({this, &MainCode_Gameplay::HandleHidePopup});
    m_PlayerInput.OnDisable();
    if (TheDataManager* data = TheDataManager::Instance) data->SaveDataPlayer();
}

void MainCode_Gameplay::HandleGameWin() {
    if (GAME_MANAGER.IsCurrent(GameManager::GAME_STATUS::victory)) return;
    GAME_MANAGER.SetStatus(GameManager::GAME_STATUS::victory);
    objCURRENG_BG = {};
    StartCoroutine(IeWaitToShowWin());
}

engine::Routine MainCode_Gameplay::IeWaitToShowWin() {
    engine::Log("Set win");
    co_await engine::WaitForSeconds{0.1f};
    while (TheLevel::Instance && TheLevel::Instance->CheckArrowAlive()) {
        engine::Log("Arrow alive");
        co_await engine::WaitForSeconds{0.3f};
    }
    const Character* player = Character::Instance;
    if (player && player->isDie()) {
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

void MainCode_Gameplay::Update() {
    if (!isShieldAll) m_PlayerInput.Update();
}

void MainCode_Gameplay::OnPointerDown() {
    const PopupLink* popups = PopupLink::Instance;
    if (!popups || !popups->isShowing()) IsShotTouching = true;
}

void MainCode_Gameplay::SetScore(TheEnumManager::SCORE _score) {
    TheLevel* level = TheLevel::Instance;
    if (!level) return;
    level->iPlayerScore += ToInt(_score);
    if (!txtScore) return;
    const TheDataManager* data = TheDataManager::Instance;
    const auto language = data ? data->currentName : TheDataManager::languageName::en;
    const std::string score = std::to_string(level->iPlayerScore);
    txtScore->text(language == TheDataManager::languageName::cn ? "分数：" + score : "SCORE: " + score);
    // Hiding and showing again replays the label's appearance.
    txtScore->gameObject().SetActive(false);
    txtScore->gameObject().SetActive(true);
}

void MainCode_Gameplay::SetTextDamage(int _damage, engine::Vector2 _posOfEffect) {
    TheObjectPoolingManager* pools = TheObjectPoolingManager::Instance;
    auto* pool = pools ? pools->GetObjectPooling(TheEnumManager::POOL::effect_text_score) : nullptr;
    engine::GameObject* number = pool ? pool->GetObject() : nullptr;
    if (!number) return;
    const engine::Vector2 at = _posOfEffect + engine::Random::InsideUnitCircle();
    number->transform().position({at.x, at.y, 0.0f});
    number->SetActive(true);
    if (auto* text = number->GetComponent<TextScore>()) text->ShowText("-" + std::to_string(_damage));
}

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

void MainCode_Gameplay::holdShieldAll() {
    Character* player = Character::Instance;
    if (!player || player->DEFENSE_SHIELD <= 0 || !isWatchAD) return;
    if (engine::GameObject* bubble = RaisedShield(*player)) bubble->SetActive(true);
    if (AnimationManager::UnitAni* raised = RaisedShieldAnimation(*player)) raised->Play();
    isShieldAll = true;
    isBombHit = false;
}

void MainCode_Gameplay::releaseShidleAll() {
    if (Character* player = Character::Instance) {
        if (engine::GameObject* bubble = RaisedShield(*player)) bubble->SetActive(false);
        if (AnimationManager::UnitAni* raised = RaisedShieldAnimation(*player)) raised->Stop();
    }
    isShieldAll = false;
    isBombHit = true;
}

}  // namespace game

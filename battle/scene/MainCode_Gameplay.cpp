#include "battle/scene/MainCode_Gameplay.hpp"

#include <string>

#include "battle/character/Character.hpp"
#include "battle/outfit/AnimationManager.hpp"
#include "battle/rig/CharacterRigInstance.hpp"
#include "battle/scene/TextScore.hpp"
#include "battle/scene/TheLevel.hpp"
#include "engine/core/Random.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/pool/TheObjectPoolingManager.hpp"
#include "frontend/TheUiManager.hpp"
#include "persistence/TheDataManager.hpp"

namespace game {

void MainCode_Gameplay::Awake() {
    if (!Instance) Instance = this;
    m_PlayerInput.controller = this;
    m_PlayerInput.IsShotTouching = &IsShotTouching;
    // The player character is replaced on a revive, so it is looked up every time.
    m_PlayerInput.FindPlayer = []() -> const AimingSubject* { return Character::Instance; };
}

void MainCode_Gameplay::Start() { m_PlayerInput.Init(); }

void MainCode_Gameplay::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MainCode_Gameplay::OnEnable() { m_PlayerInput.OnEnable(); }

void MainCode_Gameplay::OnDisable() { m_PlayerInput.OnDisable(); }

void MainCode_Gameplay::Update() {
    if (!isShieldAll) m_PlayerInput.Update();
}

void MainCode_Gameplay::OnPointerDown() {
    const TheUiManager* popups = TheUiManager::Instance;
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

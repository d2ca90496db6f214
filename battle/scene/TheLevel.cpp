#include "battle/scene/TheLevel.hpp"

#include <algorithm>

#include "battle/character/CharacterBase.hpp"
#include "battle/weapon/Arrow.hpp"
#include "battle/weapon/TheCollider.hpp"
#include "foundation/TheEventManager.hpp"

namespace game {

void TheLevel::Awake() {
    if (!Instance) Instance = this;
    m_tran = &transform();
}

void TheLevel::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TheLevel::OnEnable() {
    TheEventManager::OnCharacterDie.Subscribe({this, &TheLevel::HandeOnCharacterDie});
    TheEventManager::OnNewArrow.Subscribe({this, &TheLevel::HandleOnNewArrow});
    TheEventManager::OnDestroyArrow.Subscribe({this, &TheLevel::HandleOnDestroyArrow});
}

void TheLevel::OnDisable() {
    TheEventManager::OnCharacterDie.Unsubscribe({this, &TheLevel::HandeOnCharacterDie});
    TheEventManager::OnNewArrow.Unsubscribe({this, &TheLevel::HandleOnNewArrow});
    TheEventManager::OnDestroyArrow.Unsubscribe({this, &TheLevel::HandleOnDestroyArrow});
}

bool TheLevel::CheckArrowAlive() const {
    return std::any_of(LIST_ARROW_IN_GAMEPLAY.begin(), LIST_ARROW_IN_GAMEPLAY.end(), [](const auto& entry) {
        const Arrow* arrow = entry.get();
        return arrow && arrow->_thisCollider &&
               arrow->_thisCollider->eCollider == TheEnumManager::COLLIDER::is_weapon &&
               arrow->gameObject().activeInHierarchy();
    });
}

void TheLevel::HandeOnCharacterDie(CharacterBase& _character) {
    if (_character.IsPlayer()) {
        TheEventManager::PostGameEvent_OnGameOver();
        return;
    }
    --iCountTotalEnemyOnGameplay;
    if (iCountTotalEnemyOnGameplay == 0) TheEventManager::PostGameEvent_OnGameWin();
}

void TheLevel::HandleOnNewArrow(Arrow& _arrow) { LIST_ARROW_IN_GAMEPLAY.emplace_back(&_arrow); }

void TheLevel::HandleOnDestroyArrow(Arrow& _arrow) {
    const auto found = std::find_if(LIST_ARROW_IN_GAMEPLAY.begin(), LIST_ARROW_IN_GAMEPLAY.end(),
                                    [&](const auto& entry) { return entry.get() == &_arrow; });
    if (found != LIST_ARROW_IN_GAMEPLAY.end()) LIST_ARROW_IN_GAMEPLAY.erase(found);
}

}  // namespace game

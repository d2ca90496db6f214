#pragma once
// One level of a battle: its score, the projectiles in play and the count of its enemies still alive, from
// which it decides the end of the battle (OnGameOver when the player dies, OnGameWin when the last enemy dies).
// Registers itself in Instance when no live level is registered.

#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace game {

class Arrow;
class CharacterBase;

class TheLevel : public engine::Behaviour {
  public:
    static inline TheLevel* Instance = nullptr;

    bool isDefaul = false;
    engine::Transform* m_tran = nullptr;
    /// The level's enemies in order of appearance.
    std::vector<engine::Ref<CharacterBase>> LIST_ENEMY;
    int iTOTAL_ENEMY = 0;
    /// The projectiles in play; one entry per launch, removed on each removal.
    std::vector<engine::Ref<Arrow>> LIST_ARROW_IN_GAMEPLAY;
    /// Enemies of the level not yet dead.
    int iCountTotalEnemyOnGameplay = 0;
    engine::Vector2 HIDE_POS{1000.0f, 1000.0f};
    int iPlayerScore = 0;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    /// True while a projectile of the list still exists, is tagged is_weapon and is active.
    bool CheckArrowAlive() const;
    void HandeOnCharacterDie(CharacterBase& _character);
    void HandleOnNewArrow(Arrow& _arrow);
    void HandleOnDestroyArrow(Arrow& _arrow);
};

}  // namespace game

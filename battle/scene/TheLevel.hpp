#pragma once
// One level of a battle. It lives on the level object the battle clones from a level asset, holds the level's
// enemies and brings them out one by one (after 2 s, then every 4 s in the campaign and 3 s in nightmare, at most
// 8 at once, the last one a boss on a boss level), keeps the level score, tracks the projectiles in play and
// decides the end: OnGameOver whenever the player dies, OnGameWin when the last enemy dies. Registers itself in
// Instance when no live level is registered.
//
// A campaign level holds its enemies as inactive children, listed in LIST_ENEMY in order of appearance; the
// default level (isDefaul) draws its enemies at random when it is created.

#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace game {

class Arrow;
class CharacterBase;

class TheLevel : public engine::Behaviour {
  public:
    /// At most this many enemies are out at once.
    static constexpr int kMaxEnemiesOut = 8;
    static constexpr float kFirstEnemySeconds = 2.0f;
    static constexpr float kFullFieldRetrySeconds = 1.0f;
    static constexpr float kCampaignDelaySeconds = 4.0f;
    static constexpr float kNightmareDelaySeconds = 3.0f;

    static inline TheLevel* Instance = nullptr;

    /// Set with the level asset, before Awake.
    bool isDefaul = false;
    engine::Transform* m_tran = nullptr;
    /// The level's enemies in order of appearance; set with the asset (or drawn at random).
    std::vector<engine::Ref<CharacterBase>> LIST_ENEMY;
    int iTOTAL_ENEMY = 0;
    /// The projectiles in play; one entry per launch, removed on each removal.
    std::vector<engine::Ref<Arrow>> LIST_ARROW_IN_GAMEPLAY;
    /// Enemies of the level not yet dead.
    int iCountTotalEnemyOnGameplay = 0;
    engine::Vector2 HIDE_POS{1000.0f, 1000.0f};
    int iPlayerScore = 0;
    engine::Ref<engine::GameObject> _objEnemy;
    float _waitToApearEnemy = kCampaignDelaySeconds;
    int _countEnemy = 0;
    int _sum = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    /// True while a projectile of the list still exists, is tagged is_weapon and is active.
    bool CheckArrowAlive() const;
    /// Enemies of LIST_ENEMY[0 … iTOTAL_ENEMY − 1] that exist and are active.
    int CountEnemyOnGameplay();
    /// Draws the random level's enemies from the catalogue (never the player) and parks them inactive.
    void CreateLevel();
    /// Chooses the delay for the mode, starts bringing the enemies out and sets the battle playing.
    void Play();
    engine::Routine IePlay(float _wait);
    void HandeOnCharacterDie(CharacterBase& _character);
    void HandleOnNewArrow(Arrow& _arrow);
    void HandleOnDestroyArrow(Arrow& _arrow);
};

}  // namespace game

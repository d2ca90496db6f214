#pragma once
// The enemy soldier: enters from the right edge, walks up to the player and strikes with its weapon at a fixed
// interval. A strike cannot miss: it lands on the player's shield when the player carries one, on the body
// otherwise, and is resolved by the hit rules of CharacterBase with the soldier as thrower. Losing its shield
// makes it fast, losing its hat brings it back to medium; every hit it takes stops its walk for 0.4 s.
//
// The level clones it from its template, activates it and calls Init.

#include "battle/character/CharacterBase.hpp"

namespace game {

class EnemySoldier : public CharacterBase {
  public:
    /// Where a soldier enters, world x.
    static constexpr float kEntryX = 10.0f;
    /// How far right of the player it stops: a uniform draw in this range, world units.
    static constexpr float kStopMin = 2.0f;
    static constexpr float kStopMax = 3.0f;
    /// Seconds from the swing to the strike.
    static constexpr float kSwingSeconds = 0.5f;
    /// Seconds a hit stops the walk.
    static constexpr float kFlinchSeconds = 0.4f;
    /// Seconds from Init to the first attack.
    static constexpr float kFirstAttackSeconds = 3.0f;

    TheEnumManager::SPEED eSpeed = TheEnumManager::SPEED::medium;
    /// Carries the soldier's weapon and owner in its strike events; on an inactive child, never in play.
    Arrow* _soldierWeapon = nullptr;
    /// Units per second.
    float fMovingSpeed = 0.0f;
    bool bAllowMove = true;
    engine::Vector2 vCurrentPos;
    engine::Vector2 vTargetPos;

    bool bCompletedMove() const { return CURRENT_POS().x == vTargetPos.x; }

    void Awake() override;
    void Start() override;
    void Update() override;

    void Init() override;
    engine::Vector2 GetStartingPos() override;
    void Attack() override;
    void Move() override;
    void ResetFreezeSupport() override;
    void RemoveShield() override;
    void RemoveHat() override;
    void HandleOnWeaponHitBody(CharacterBase& _character, Arrow& _arrow) override;
    void HandleOnWeaponHitShield(CharacterBase& _character, Arrow& _arrow) override;
    void HandleOnWeaponHitHat(CharacterBase& _character, Arrow& _arrow) override;

    void SetSpeed(TheEnumManager::SPEED _speed);
    void SetAnimationSpeed(TheEnumManager::SPEED _speed);
    void Shot();
    void ResetAllowMove();

  private:
    void Flinch(CharacterBase& _character);
};

}  // namespace game

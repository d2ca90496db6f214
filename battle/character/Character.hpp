#pragma once
// The player's warrior: a CharacterBase that walks in from the left, takes its stats from the equipped items,
// throws when the aiming input reports a release (one weapon, a double throw after a long press, or five during
// the volley support) and takes the in-battle supports (volley, heal, protective shield).
//
// One per battle; the battle controller clones it from the `character` template and again on a revive. The
// controller (MainCode_Gameplay) must exist before the character starts: its aiming input is read every frame.

#include <cstdint>

#include "battle/aim/AimingSubject.hpp"
#include "battle/character/CharacterBase.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Routine.hpp"

namespace game {

class PlayerInput;
class Arrow;

class Character : public CharacterBase, public AimingSubject {
  public:
    enum class STATUS_SPECICAL : std::int32_t { _normal = 0, _5arrows = 1, _supper = 2 };

    /// Units the character walks per frame during the walk-in (a fixed step, not scaled by frame time).
    static constexpr float kWalkStep = 0.1f;
    /// How far left of its place the character starts, world units.
    static constexpr float kWalkInDistance = 5.0f;
    /// A press held longer than this charges a double throw, seconds.
    static constexpr float kChargeSeconds = 1.0f;
    /// Clones of the weapon's projectile made up front.
    static constexpr int kWeaponPoolSize = 10;

    static inline Character* Instance = nullptr;

    PlayerInput* m_PlayerInput = nullptr;
    engine::Transform* m_tranAttackPoint = nullptr;
    engine::Transform* _tranHead = nullptr;
    engine::Transform* _tranCenter = nullptr;
    STATUS_SPECICAL eStatusSpecical = STATUS_SPECICAL::_normal;
    bool bAllowShot = true;
    bool bIntroMovingCompleted = false;
    bool IsShieldSuppportActived = false;
    // Effect templates, set with the character's template; an empty one shows nothing.
    engine::Prefab objEffectSuperSupport;
    engine::Prefab objEffectShieldSupport;
    engine::Prefab objEffectMoreBlood;
    /// The charged double throw's marker; a child of the character, may be absent.
    engine::GameObject* objEffectSuperArrow = nullptr;
    engine::Ref<engine::GameObject> _objEffectSuper;
    engine::Ref<engine::GameObject> _objEffectMoreBlood;
    engine::Vector2 vShottingDirection;
    float fShottingForce = 0.0f;
    engine::Ref<engine::GameObject> _arrow;
    Arrow* _myArrow = nullptr;
    engine::Vector3 _eulerAngle;
    /// Seconds before each weapon leaves the hand.
    float _wait1 = 0.01f;

    engine::Vector2 HEAD_POS() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    /// Stats from the equipped items, the outfit and the weapon's pool.
    void Init() override;
    void Die() override;
    void Attack() override;
    void HandleActiveSupport(TheEnumManager::SUPPORT _support) override;
    engine::Routine IeShot(float _wait, engine::Vector3 _force);
    void HandleOnPlayerShot();
    void ResetShotState();
    void ResetNormalShot();
    void ResetSupportArrow();
    void ResetSupportShield();

    // AimingSubject
    engine::Vector2 AimOrigin() const override { return CURRENT_POS(); }
    engine::Vector2 ThrowOrigin() const override;
    bool AimDead() const override { return isDie(); }

  protected:
    bool ShieldedBySupport() const override { return IsShieldSuppportActived; }

  private:
    void ComputeStats();
    void TakeShieldCharge();
    void WalkIn();
    void Aim();
    void LevelTheShield();
    engine::GameObject* ShowEffect(const engine::Prefab& effect, float seconds);
    float SupportSeconds(TheEnumManager::SUPPORT support) const;
};

}  // namespace game

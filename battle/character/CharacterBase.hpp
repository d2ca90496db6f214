#pragma once
// The base of every fighter: the player character and the enemies. It owns hit points, equipment, defense
// counters, the freeze state and the ragdoll, and turns the hit events that projectiles and fireballs post into
// damage, durability loss, drops, sounds, animations, damage numbers, score and death.
//
// Lives on a character's root beside the CharacterRigInstance, CharacterOutfit and AnimationManager (any of
// which may be missing; what needs them is skipped). In Awake it tags the rig's hit zones with TheCollider and,
// for body zones and the raised-shield bubble, a BodyComponent that names this character. Every live character
// hears every hit event; each handler first checks that the event names this character.

#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "foundation/TheEnumManager.hpp"

namespace engine {
class HingeJoint2D;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace game {

class AnimationManager;
class Arrow;
class ArmorData;
class CharacterData;
class CharacterOutfit;
class CharacterRigInstance;
class Fireball;
class HatData;
class ItemText;
class ShieldData;
class WeaponData;

class CharacterBase : public engine::Behaviour {
  public:
    /// Distance within which a fireball's explosion reaches a character, world units (exclusive).
    static constexpr float kFireballReach = 3.0f;
    /// Seconds a freeze fireball keeps a character frozen.
    static constexpr float kFireballFreezeSeconds = 3.0f;
    /// A boss's scale, and how far it is raised so that its feet stay on the ground, world units.
    static constexpr float kBossScale = 1.5f;
    static constexpr float kBossRaise = 0.62f;
    /// How far and how long a headshot shakes the picture, world units and seconds.
    static constexpr float kHeadshotShakeWorld = 0.15f;
    static constexpr float kHeadshotShakeSeconds = 0.3f;
    /// Seconds from death until the object of an enemy is removed.
    static constexpr float kRemoveAfterDeathSeconds = 2.0f;

    /// The kind's catalogue record; set with the template or before Awake. Not owned.
    const CharacterData* DATA = nullptr;
    bool IsBoss = false;
    engine::Transform* m_tran = nullptr;
    engine::Transform* m_tranBody = nullptr;
    /// The health bar's fill (an enemy's; nullptr for the player). Its x scale shows FACTOR_HP.
    engine::Transform* m_TranHP = nullptr;
    engine::Transform* m_tranWeaponRender = nullptr;
    engine::Transform* tranFreezePos = nullptr;
    ItemText* _thisItemText = nullptr;
    AnimationManager* m_AnimationManager = nullptr;
    CharacterOutfit* m_CharacterOutfit = nullptr;

    // Equipment records; nullptr is an empty slot. Catalogue records, not owned.
    const WeaponData* WEAPON = nullptr;
    const HatData* HAT = nullptr;
    const ShieldData* SHIELD = nullptr;
    const ArmorData* ARMOR = nullptr;

    int iOriginal_hp = 0;
    int iCurrent_Hp = 0;
    /// Seconds between an enemy's attacks.
    float ATTACK_SPEED = 0.0f;
    int DAMAGE = 0;
    int DEFENSE_HAT = 0;
    int DEFENSE_SHIELD = 0;
    int DEFENSE_HP_ARMMOR = 0;
    bool IsFreezeActived = false;
    bool bIsAttacking = false;
    std::vector<engine::Rigidbody2D*> LIST_RIGI_BODY;
    std::vector<engine::HingeJoint2D*> LIST_HINGE_JOINT;
    engine::Ref<engine::GameObject> objEffectBlood;
    engine::Transform* tranEffectBlood = nullptr;
    /// Degrees; the y angle is set before every blood effect.
    engine::Vector3 vEffectBloodDirection{-33.0f, 90.0f, 0.0f};
    engine::Vector3 _pos;
    engine::Ref<engine::GameObject> objFreeze;

    bool isDie() const { return iCurrent_Hp == 0; }
    int ORIGINAL_HP() const { return iOriginal_hp; }
    /// Sets both the full and the current hit points.
    void ORIGINAL_HP(int value);
    int CURRENT_HP() const { return iCurrent_Hp; }
    /// Negative values are stored as 0.
    void CURRENT_HP(int value);
    float FACTOR_HP() const;
    engine::Vector2 CURRENT_POS() const;
    void CURRENT_POS(engine::Vector2 value);
    bool IsPlayer() const;
    /// The rig the character was built with; nullptr when it has none.
    CharacterRigInstance* Rig() const;

    /// A rotation about the depth axis toward `_target` from `_tran`, degrees. The direction is only computed
    /// anew while the target is right of the character; otherwise the last one is used.
    engine::Quaternion GetRotation(const engine::Transform& _tran, engine::Vector3 _target);
    /// Takes a blood effect from its pool onto m_tranBody, turned to `_direction`; 1.5 times larger on a boss.
    void ShowEffectBlood(engine::Vector3 _direction);

    void Awake() override;
    /// Poses the ragdoll (kinematic bodies, joints off) so the animation drives the figure until death.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void Init() {}
    virtual void SetEffectBoss();
    virtual engine::Vector2 GetStartingPos();
    virtual engine::Vector2 GetFreezePos();
    virtual void Die();
    virtual void Attack() {}
    virtual void Move() {}
    virtual void HandleActiveSupport(TheEnumManager::SUPPORT _support);
    virtual void HandleFireballExplosion(Fireball& _fireball);
    virtual void ResetFreezeSupport();
    virtual void RemoveShield() {}
    virtual void RemoveHat() {}
    virtual void RemoveArmor() {}
    virtual void HandleOnWeaponHitBody(CharacterBase& _character, Arrow& _arrow);
    virtual void HandleOnWeaponHitShield(CharacterBase& _character, Arrow& _arrow);
    virtual void HandleOnWeaponHitHat(CharacterBase& _character, Arrow& _arrow);
    void HandleOnWeaponHitHeadshot(CharacterBase& _character, Arrow& _arrow);

  protected:
    /// True while the player's shield support turns hits away; only the player character has one.
    virtual bool ShieldedBySupport() const { return false; }
    /// Subtracts the damage (never below 0); dies at once when nothing is left.
    void ApplyDamage(int damage);
    /// The player posts OnUpdatePlayerHealth; an enemy redraws its health bar.
    void UpdateHealthDisplay();
    void PlayHit();
    void ShowPlayerBlood();
    /// Shows the ice block and stops the animator; the caller schedules the thaw.
    void Freeze();

  private:
    void WireFigure();
    bool PassesHitFilter(CharacterBase& _character) const;
    void LowerRaisedShield();
    void DisableShieldGuard();
    void RemoveObjectLater();
};

}  // namespace game

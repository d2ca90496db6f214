#pragma once
// Every projectile of the battle: the player's thrown weapons, the archers' arrows and (through Fireball) the
// mages' fireballs. A player's throw flies as a dynamic body of unit mass under gravity scale 3, turning along its
// velocity; an enemy shot is a kinematic trigger moved along a quadratic curve every frame. On contact it reads
// the role of what it touched (TheCollider) and bounces, sticks into a body, deflects off a hat or shield, is
// pushed back by a shield, is removed or explodes, posting the hit events the characters resolve. OnNewArrow and
// OnDestroyArrow tell the level which projectiles are in play.
//
// The object carries a Rigidbody2D, a Collider2D and a TheCollider (is_weapon); its first child holds the trail and
// a child holds the sprite, turned so that art pointing along +x lines up with the projectile's local up.
// Player projectiles are pooled (main_character_weapon): Destroy parks them; an enemy's arrow is destroyed.

#include "battle/weapon/Bezier.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "foundation/TheEnumManager.hpp"

#include <memory>

namespace engine {
class Collider2D;
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace game {

class BodyComponent;
class CharacterBase;
class Fireball;
class TheCollider;
class WeaponData;

class Arrow : public engine::Behaviour {
  public:
    /// Layers: a fresh projectile's, and the one it moves to 0.02 s after launch.
    static constexpr int kLaunchLayer = 0;
    static constexpr int kFlightLayer = 8;
    /// Seconds after Init at which a player projectile is removed whatever it did.
    static constexpr float kLifeSeconds = 3.0f;
    // The battle area; beyond it a projectile is removed. There is no upper bound.
    static constexpr float kAreaRight = 12.0f;
    static constexpr float kAreaLeft = -12.0f;
    static constexpr float kAreaBottom = -7.3f;

    /// Set with the template.
    TheEnumManager::WEAPON eWeapon = TheEnumManager::WEAPON::weapon_defaul;
    /// The weapon's catalogue record, looked up at creation; nullptr when the catalogue has none.
    const WeaponData* DATA = nullptr;
    bool bCanCauseDamage = true;
    bool bAllowRotation = true;
    bool ALIVE = true;
    engine::Vector2 vHidingPos{1000.0f, 1000.0f};
    TheEnumManager::KIND_OF_ARROW eKindOfArrow = TheEnumManager::KIND_OF_ARROW::arrow;
    engine::Ref<CharacterBase> _CharacterOwner;
    engine::Transform* _thisTran = nullptr;
    engine::GameObject* _thisGameobject = nullptr;
    TheCollider* _thisCollider = nullptr;
    engine::TrailRenderer* _thisTrailRenderder = nullptr;
    engine::Rigidbody2D* _thisRigi = nullptr;
    engine::Collider2D* _thisCollider2D = nullptr;
    engine::SpriteRenderer* _thisSpriteRenderder = nullptr;
    /// The stuck image and blood effect last placed; their pools own them.
    engine::Ref<engine::GameObject> objEffectDetail;
    engine::Ref<engine::GameObject> objEffectBlood;
    Bezier _thisBezierPath;
    float fTimeBezier = 0.0f;
    /// Growth of the curve parameter per second.
    float fSpeedBezier = 0.0f;
    engine::Vector2 vCurrenPos;
    engine::Vector2 vTargetPos;
    engine::Vector2 vBeginPos;
    float fBezierHigh = 0.0f;
    /// The player's own shield may push this projectile back; false for 0.5 s after launch.
    bool bCanBeHitMysefl = false;
    engine::Vector3 vBloodAngle{-33.0f, 90.0f, 0.0f};
    // The last contact's role tag, other projectile and body part; valid during the contact only.
    TheCollider* _hitCollider = nullptr;
    Arrow* _hitArrow = nullptr;
    BodyComponent* _hitBodyCompoment = nullptr;
    engine::Vector3 vVelocity;
    engine::Vector3 vEuler;
    engine::Vector3 _vPosRotation;
    float _fAngleRoration = 0.0f;

    engine::Vector2 CURRENT_POS() const;
    void CURRENT_POS(engine::Vector2 value);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider2D& other) override;
    void OnCollisionEnter(const engine::Collision2D& collision) override;

    /// Prepares a launch by `_from` (the thrower): a player's throw flies as a dynamic body, an enemy's as a
    /// kinematic trigger on a curve.
    virtual void Init(CharacterBase& _from);
    virtual void Explosion() {}
    virtual void HandleFireballExplosion(Fireball& _fireball);

    /// Launches a dynamic projectile of kind arrow: velocity 0, then the impulse.
    void AddForce(engine::Vector2 _force);
    /// Bounces a dynamic projectile of kind arrow: velocity 0, then −velocity × `_factor` as an impulse.
    void AddAntiForce(float _factor);
    /// true: solid collider, dynamic body; false: trigger, kinematic.
    void SetPhysicArrow(bool _withPhysic);
    /// A curved flight from `_begin` to `_target` whose control point lies distance ÷ `_high` above the middle.
    void SetBezierPath(engine::Vector2 _begin, engine::Vector2 _target, float _high);
    /// Posts OnDestroyArrow, then destroys an enemy's arrow or parks anything else for its pool.
    void Destroy();
    std::shared_ptr<const engine::Sprite> GetSprite() const;
    /// Turns to face `_target` from `_tran`, with the image's local up along the direction.
    engine::Quaternion GetRotaion(const engine::Transform& _tran, engine::Vector3 _target);
    void SetUpCanbeDamgage();
    void SetUpCanBeHitMySefl();
    void ShowTrail();

  private:
    bool ThrownByPlayer() const;
    bool ThrownByEnemy() const { return !ThrownByPlayer(); }
    bool IsDynamic() const;
    void ProcessPhysic(engine::GameObject& other);
    void FireballContact(engine::GameObject& other);
    void ArrowContact(engine::GameObject& other);
    void BodyContact(engine::GameObject& other);
    void WeaponContact(engine::GameObject& other);
    void ShieldPush();
    void Deflect();
    void Stick(CharacterBase& character, bool head);
    void FlyAlongCurve();
};

}  // namespace game

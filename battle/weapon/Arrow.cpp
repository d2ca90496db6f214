/*
 * Moves a projectile in one of two ways, chosen each frame by its body type: a dynamic body is
 * left to physics and only turned along its velocity, while a kinematic one is placed on a curve.
 * Init picks the mode from the thrower and must come before AddForce, which ignores a body that is
 * not dynamic, or before a curved flight, whose parameter it resets. A contact can switch a curved
 * shot to the dynamic mode in mid-flight through SetPhysicArrow. Destroy ends the flight in either
 * mode.
 */
#include "battle/weapon/Arrow.hpp"

#include <cmath>

#include "battle/character/CharacterBase.hpp"
#include "battle/weapon/TheCollider.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "foundation/CharacterData.hpp"
#include "foundation/TheEventManager.hpp"
#include "foundation/TheWeaponManager.hpp"
#include "foundation/WeaponData.hpp"

namespace game {

namespace {
constexpr float kRadiansToDegrees = 57.29578f;
}

engine::Vector2 Arrow::CURRENT_POS() const {
    const engine::Vector3 p = transform().position();
    return {p.x, p.y};
}

void Arrow::CURRENT_POS(engine::Vector2 value) { transform().position({value.x, value.y, 0.0f}); }

void Arrow::Awake() {
    _thisGameobject = &gameObject();
    _thisTran = &transform();
    _thisRigi = GetComponent<engine::Rigidbody2D>();
    _thisCollider2D = GetComponent<engine::Collider2D>();
    _thisCollider = GetComponent<TheCollider>();
    if (!_thisSpriteRenderder)
        _thisSpriteRenderder = _thisGameobject->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (engine::Transform* first = _thisTran->GetChild(0)) {
        _thisTrailRenderder = first->gameObject().GetComponent<engine::TrailRenderer>();
    }
    // DATA is looked up from eWeapon here, so the weapon must be set before Awake; a later change
    // does not refresh the record.
    const TheWeaponManager* catalogue = TheWeaponManager::Instance;
    DATA = catalogue ? catalogue->GetWeapon(eWeapon) : nullptr;
}

void Arrow::OnEnable() {
    Invoke("ShowTrail", 0.05f, [this] { ShowTrail(); });
    TheEventManager::OnFireballExplosion.Subscribe({this, &Arrow::HandleFireballExplosion});
}

void Arrow::OnDisable() {
    // A trail of 0 s keeps a reused projectile from drawing a streak from its old place; ShowTrail
    // restores 0.4 s.
    if (_thisTrailRenderder) _thisTrailRenderder->time(0.0f);
    TheEventManager::OnFireballExplosion.Unsubscribe({this, &Arrow::HandleFireballExplosion});
}

void Arrow::Init(CharacterBase& _from) {
    // A reused projectile may still have the previous launch's timers pending; its old Destroy
    // timer would cut this flight short.
    CancelInvoke();
    StopAllCoroutines();
    bAllowRotation = true;
    ALIVE = true;
    _thisGameobject->layer(kLaunchLayer);
    TheEventManager::PostEvent_OnNewArrow(*this);
    // The time limit goes by kind, not by thrower; a fireball gets none.
    if (eKindOfArrow == TheEnumManager::KIND_OF_ARROW::arrow) Invoke("Destroy", kLifeSeconds, [this] { Destroy(); });
    // BodyContact clears this flag, so a reused projectile would pass through everything unless it
    // is set again.
    bCanCauseDamage = true;
    bCanBeHitMysefl = false;
    Invoke("SetUpCanbeDamgage", 0.02f, [this] { SetUpCanbeDamgage(); });
    Invoke("SetUpCanBeHitMySefl", 0.5f, [this] { SetUpCanBeHitMySefl(); });
    _CharacterOwner = &_from;
    if (!_from.IsPlayer()) {
        fTimeBezier = 0.0f;
        SetPhysicArrow(false);
    } else {
        SetPhysicArrow(true);
    }
}

void Arrow::SetUpCanbeDamgage() { _thisGameobject->layer(kFlightLayer); }

void Arrow::SetUpCanBeHitMySefl() { bCanBeHitMysefl = true; }

void Arrow::ShowTrail() {
    if (_thisTrailRenderder) _thisTrailRenderder->time(0.4f);
}

// A missing owner counts as not the player, so Destroy then destroys an arrow instead of parking
// it.
bool Arrow::ThrownByPlayer() const {
    const CharacterBase* owner = _CharacterOwner.get();
    return owner && owner->IsPlayer();
}

bool Arrow::IsDynamic() const { return _thisRigi && _thisRigi->bodyType() == engine::RigidbodyType2D::Dynamic; }

void Arrow::AddForce(engine::Vector2 _force) {
    if (eKindOfArrow != TheEnumManager::KIND_OF_ARROW::arrow || !IsDynamic()) return;
    _thisRigi->velocity({0.0f, 0.0f});
    _thisRigi->AddForce(_force, engine::ForceMode2D::Impulse);
}

// At mass 1 the impulse is the new velocity: (10, -4) with a factor of 0.2 becomes (-2, 0.8).
void Arrow::AddAntiForce(float _factor) {
    if (eKindOfArrow != TheEnumManager::KIND_OF_ARROW::arrow || !IsDynamic()) return;
    const engine::Vector2 velocity = _thisRigi->velocity();
    _thisRigi->velocity({0.0f, 0.0f});
    _thisRigi->AddForce(-velocity * _factor, engine::ForceMode2D::Impulse);
}

void Arrow::SetPhysicArrow(bool _withPhysic) {
    if (_thisCollider2D) _thisCollider2D->isTrigger(!_withPhysic);
    if (_thisRigi) {
        _thisRigi->bodyType(_withPhysic ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Kinematic);
    }
}

void Arrow::SetBezierPath(engine::Vector2 _begin, engine::Vector2 _target, float _high) {
    vBeginPos = _begin;
    vTargetPos = _target;
    const float distance = engine::Vector2::Distance(_begin, _target);
    // A distance of 10 with _high 4 puts the control point 2.5 above the middle; the curve itself
    // rises half of that, 1.25, at t = 0.5.
    fBezierHigh = distance / _high;
    if (!DATA) {
        engine::Log("DATA=null");
        return;
    }
    // Without DATA the speed keeps its former value, which is 0 on a new projectile. The curve
    // parameter is not reset here but in Init.
    fSpeedBezier = DATA->GetSpeed(distance);
}

void Arrow::Destroy() {
    // Posted first, while the projectile is still in place and active for the listeners.
    TheEventManager::PostEvent_OnDestroyArrow(*this);
    if (ThrownByEnemy() && eKindOfArrow == TheEnumManager::KIND_OF_ARROW::arrow) {
        engine::Destroy(_thisGameobject);
        return;
    }
    CURRENT_POS(vHidingPos);
    _thisGameobject->SetActive(false);
}

std::shared_ptr<const engine::Sprite> Arrow::GetSprite() const {
    return _thisSpriteRenderder ? _thisSpriteRenderder->sprite() : nullptr;
}

engine::Quaternion Arrow::GetRotaion(const engine::Transform& _tran, engine::Vector3 _target) {
    _vPosRotation = _target - _tran.position();
    // The 90 degrees turn an angle measured from +x into one measured from local up: a target
    // straight to the right gives 0 - 90 = -90, one straight above gives 0.
    _fAngleRoration = std::atan2(_vPosRotation.y, _vPosRotation.x) * kRadiansToDegrees - 90.0f;
    return engine::Quaternion::Euler(0.0f, 0.0f, _fAngleRoration);
}

// Distance plays no part: an explosion anywhere throws back each live dynamic arrow at a fifth of
// its speed, while AddAntiForce leaves kinematic ones on their curve.
void Arrow::HandleFireballExplosion(Fireball& /*_fireball*/) {
    if (ALIVE && eKindOfArrow == TheEnumManager::KIND_OF_ARROW::arrow) AddAntiForce(0.2f);
}

void Arrow::Update() {
    const engine::Vector2 at = CURRENT_POS();
    if (at.x > kAreaRight || at.y < kAreaBottom || at.x < kAreaLeft) Destroy();
    if (IsDynamic()) {
        // After a deflection bAllowRotation is false, so the arrow keeps its angle instead of
        // flipping round to face its rebound.
        if (bAllowRotation && eKindOfArrow == TheEnumManager::KIND_OF_ARROW::arrow) {
            const engine::Vector2 v = _thisRigi->velocity();
            vVelocity = {v.x, v.y, 0.0f};
            _fAngleRoration = std::atan2(v.y, v.x) * kRadiansToDegrees - 90.0f;
            _thisTran->localEulerAngles({vEuler.x, vEuler.y, _fAngleRoration});
        }
    } else if (_thisRigi && engine::Runtime::Current().timeScale() != 0.0f) {
        FlyAlongCurve();
    }
}

void Arrow::FlyAlongCurve() {
    fTimeBezier += engine::Runtime::Current().deltaTime() * fSpeedBezier;
    vCurrenPos = _thisBezierPath.GetBezier(vBeginPos, vTargetPos, fBezierHigh, fTimeBezier);
    if (eKindOfArrow == TheEnumManager::KIND_OF_ARROW::arrow) {
        // The turn comes before the move, because the heading is taken from the present position
        // to the next point; after the move that difference would be zero.
        _thisTran->rotation(GetRotaion(*_thisTran, {vCurrenPos.x, vCurrenPos.y, 0.0f}));
    }
    CURRENT_POS(vCurrenPos);
}

}  // namespace game

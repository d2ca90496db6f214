// What a projectile does when it touches something, by the role of the other collider.

#include "audio/TheSoundManager.hpp"
#include "battle/character/BodyComponent.hpp"
#include "battle/character/CharacterBase.hpp"
#include "battle/scene/BattleTally.hpp"
#include "battle/scene/MainCode_Gameplay.hpp"
#include "battle/weapon/Arrow.hpp"
#include "battle/weapon/ArrowDetail.hpp"
#include "battle/weapon/TheCollider.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "foundation/TheEventManager.hpp"
#include "foundation/pool/TheObjectPoolingManager.hpp"

namespace game {

namespace {
using COLLIDER = TheEnumManager::COLLIDER;
using SOUND = TheSoundManager::SOUND;

constexpr float kShieldPushMin = 10.0f;
constexpr float kShieldPushMax = 20.0f;
constexpr int kStuckImageOrder = -20;

// The hit is tallied even when there is no battle controller to take the score.
void AddScore(TheEnumManager::SCORE score, BattleTally::HIT hit) {
    if (MainCode_Gameplay* controller = MainCode_Gameplay::Instance) controller->SetScore(score);
    BattleTally::Count(hit);
}

// Gives nullptr when the manager, the pool or a free object is lacking; Stick then leaves out that
// effect but still reports the hit.
engine::GameObject* TakeFromPool(TheEnumManager::POOL key) {
    TheObjectPoolingManager* pools = TheObjectPoolingManager::Instance;
    auto* pool = pools ? pools->GetObjectPooling(key) : nullptr;
    return pool ? pool->GetObject() : nullptr;
}
}  // namespace

void Arrow::OnTriggerEnter(engine::Collider2D& other) { ProcessPhysic(other.gameObject()); }

void Arrow::OnCollisionEnter(const engine::Collision2D& collision) {
    if (collision.collider) ProcessPhysic(collision.collider->gameObject());
}

// Trigger and solid contacts both end here, since a projectile may change mode in flight. A
// collider without a role tag is ignored. _hitCollider must be set before the dispatch, as both
// contact methods switch on it.
void Arrow::ProcessPhysic(engine::GameObject& other) {
    // After touching a body the projectile stays inert until the next Init, so one throw cannot
    // hurt twice.
    if (!bCanCauseDamage) return;
    _hitCollider = other.GetComponent<TheCollider>();
    if (!_hitCollider) return;
    if (eKindOfArrow == TheEnumManager::KIND_OF_ARROW::fireball) {
        FireballContact(other);
    } else {
        ArrowContact(other);
    }
}

void Arrow::FireballContact(engine::GameObject& other) {
    switch (_hitCollider->eCollider) {
        case COLLIDER::is_weapon:
            _hitArrow = other.GetComponent<Arrow>();
            // Two fireballs that touch leave each other alone here; an arrow is removed and sets
            // the fireball off, scoring only if the player threw it.
            if (!_hitArrow || _hitArrow->eKindOfArrow == TheEnumManager::KIND_OF_ARROW::fireball) return;
            if (_hitArrow->ThrownByPlayer()) AddScore(TheEnumManager::SCORE::hit_fireball, BattleTally::HIT::fireball);
            _hitArrow->Destroy();
            Explosion();
            return;
        case COLLIDER::is_invincible:
            _hitBodyCompoment = other.GetComponent<BodyComponent>();
            SetPhysicArrow(true);
            AddAntiForce(0.2f);
            bAllowRotation = false;
            if (_hitBodyCompoment && _hitBodyCompoment->m_CharacterOwer) {
                // Posted before Explosion, which may deactivate a fireball.
                TheEventManager::PostEnemy_OnWeaponHitShield(*_hitBodyCompoment->m_CharacterOwer, *this);
            }
            Explosion();
            return;
        // Bodies, both grounds, the player's shield and even drop items set a fireball off,
        // whereas an arrow ignores drop items.
        default:
            Explosion();
            return;
    }
}

void Arrow::ArrowContact(engine::GameObject& other) {
    switch (_hitCollider->eCollider) {
        case COLLIDER::is_body:
            BodyContact(other);
            return;
        case COLLIDER::is_weapon:
            WeaponContact(other);
            return;
        case COLLIDER::is_enemy_ground:
            TheSoundManager::PlaySound(SOUND::sfx_hit_enemy_ground);
            // The body must be dynamic first, or AddAntiForce returns without doing anything. The
            // arrow is not removed here and can still hit something as it falls.
            SetPhysicArrow(true);
            AddAntiForce(0.2f);
            bAllowRotation = false;
            return;
        case COLLIDER::is_player_shield:
            // Enemy shots are pushed back at once; the player's own throw is ignored until
            // bCanBeHitMysefl is set, so it can leave past the raised shield.
            if (ThrownByEnemy() || bCanBeHitMysefl) {
                TheSoundManager::PlaySound(SOUND::sfx_weapon_hit_ground);
                SetPhysicArrow(true);
                ShieldPush();
            }
            return;
        case COLLIDER::is_ground:
            Destroy();
            return;
        case COLLIDER::is_drop_item:
            return;
        case COLLIDER::is_invincible:
            SetPhysicArrow(true);
            ShieldPush();
            _hitBodyCompoment = other.GetComponent<BodyComponent>();
            if (_hitBodyCompoment && _hitBodyCompoment->m_CharacterOwer) {
                TheEventManager::PostEnemy_OnWeaponHitShield(*_hitBodyCompoment->m_CharacterOwer, *this);
            }
            return;
    }
}

void Arrow::BodyContact(engine::GameObject& other) {
    // Cleared before the lookups, so even a body part without an owner uses up the projectile.
    bCanCauseDamage = false;
    _hitBodyCompoment = other.GetComponent<BodyComponent>();
    CharacterBase* character = _hitBodyCompoment ? _hitBodyCompoment->m_CharacterOwer : nullptr;
    if (!character) return;
    // The hat guards only the head and the shield only the rest of the body: a head hit on a
    // character with a shield but no hat still sticks.
    if (_hitBodyCompoment->IsHead) {
        if (character->HAT) {
            Deflect();
            TheEventManager::PostEnemy_OnWeaponHitHat(*character, *this);
        } else {
            Stick(*character, true);
        }
    } else if (character->SHIELD) {
        Deflect();
        TheEventManager::PostEnemy_OnWeaponHitShield(*character, *this);
    } else {
        Stick(*character, false);
    }
}

void Arrow::WeaponContact(engine::GameObject& other) {
    _hitArrow = other.GetComponent<Arrow>();
    // Projectiles of the same thrower do not collide with each other.
    if (!_hitArrow || _hitArrow->_CharacterOwner == _CharacterOwner) return;
    SetPhysicArrow(true);
    // A factor of 1 sends it back at full speed, (8, 2) becoming (-8, -2) at mass 1. Rotation
    // stays allowed, so it turns to its new heading.
    AddAntiForce(1.0f);
    // A fireball is not bounced; its own contact handling decides what happens to it.
    if (_hitArrow->eKindOfArrow == TheEnumManager::KIND_OF_ARROW::arrow) {
        _hitArrow->SetPhysicArrow(true);
        _hitArrow->AddAntiForce(1.0f);
    }
    TheSoundManager::PlaySound(SOUND::sfx_weapon_hit_weapon);
    // Only the player's projectile scores, so the same contact handled from the enemy's side adds
    // nothing. The owner is tested too, because ThrownByPlayer is also false when the owner is
    // gone.
    if (ThrownByPlayer() && _hitArrow->_CharacterOwner && !_hitArrow->ThrownByPlayer()) {
        AddScore(TheEnumManager::SCORE::hit_weapon, BattleTally::HIT::weapon);
    }
}

// Pushes against the heading, not the body's velocity, which FlyAlongCurve never sets. An up of
// (0.6, 0.8) with strength 15 gives (-9, -12), whatever the speed on arrival. The caller must have
// made the body dynamic.
void Arrow::ShieldPush() {
    const engine::Vector3 up = _thisTran->up();
    const float strength = engine::Random::RangeFloat(kShieldPushMin, kShieldPushMax);
    AddForce(engine::Vector2{-up.x, -up.y} * strength);
}

void Arrow::Deflect() {
    SetPhysicArrow(true);
    AddAntiForce(0.2f);
    bAllowRotation = false;
}

// Leaves a copy of the weapon and some blood on the struck part, reports the hit and removes the
// projectile. Relies on BodyContact having set _hitBodyCompoment.
void Arrow::Stick(CharacterBase& character, bool head) {
    engine::Transform& part = _hitBodyCompoment->transform();
    objEffectDetail = TakeFromPool(TheEnumManager::POOL::arrow_detail);
    if (engine::GameObject* detail = objEffectDetail.get()) {
        engine::Transform& image = detail->transform();
        // The pooled image may still hang on an earlier body part. Detached, its local scale
        // equals its world scale, so the projectile's lossyScale can be copied directly; attaching
        // it afterwards keeps that world pose.
        image.SetParent(nullptr, true);
        image.position(_thisTran->position());
        image.localScale(_thisTran->lossyScale());
        image.rotation(_thisTran->rotation());
        image.SetParent(&part, true);
        if (auto* stuck = detail->GetComponent<ArrowDetail>()) {
            stuck->SetSprite(GetSprite());
            stuck->SetOrderLayer(kStuckImageOrder);
        }
        detail->SetActive(true);
    }
    objEffectBlood = TakeFromPool(TheEnumManager::POOL::effect_blood);
    if (engine::GameObject* blood = objEffectBlood.get()) {
        // Unlike the stuck image, the blood sits at the part's origin, not at the point of impact.
        blood->transform().SetParent(&part, false);
        blood->transform().localPosition({0.0f, 0.0f, 0.0f});
        blood->SetActive(true);
        // World angles are used, so the spray's direction depends on who was hit and not on how
        // the part is turned.
        vBloodAngle.y = character.IsPlayer() ? -90.0f : 90.0f;
        blood->transform().eulerAngles(vBloodAngle);
    }
    // A character already at 0 still gets the arrow and the blood, but no hit is posted. A boss's
    // head counts as body.
    if (character.iCurrent_Hp != 0) {
        if (head && !character.IsBoss) {
            TheEventManager::PostEnemy_OnWeaponHitHeadshot(character, *this);
        } else {
            TheEventManager::PostEnemy_OnWeaponHitBody(character, *this);
        }
    }
    // Comes last, because parking moves the projectile away and both the copied pose and the
    // listeners need it where it struck.
    Destroy();
}

}  // namespace game

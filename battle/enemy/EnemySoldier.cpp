/*
 * Walks the soldier to a stopping point near the player, then turns the timed Attack calls into
 * strikes that are posted as hit events instead of flying projectiles. Init draws one target, Move
 * steps vCurrentPos towards it and copies it to the figure, and Attack does nothing until the
 * target's x is reached. Each strike names an Arrow on an inactive child, which Init fills with
 * weapon and owner. Hits taken halt the walk through Flinch, and losing shield or hat changes the
 * pace through SetSpeed.
 */
#include "battle/enemy/EnemySoldier.hpp"

#include "audio/TheSoundManager.hpp"
#include "battle/character/Character.hpp"
#include "battle/enemy/EnemyStats.hpp"
#include "battle/outfit/AnimationManager.hpp"
#include "battle/outfit/ItemText.hpp"
#include "battle/rig/CharacterRigInstance.hpp"
#include "battle/weapon/Arrow.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "foundation/GameMath.hpp"
#include "foundation/TheEventManager.hpp"

namespace game {

namespace {
using SPEED = TheEnumManager::SPEED;

bool PlayerAlive() {
    const Character* player = Character::Instance;
    return player && !player->isDie();
}

engine::Animator* AnimatorOf(const CharacterBase& character) {
    const CharacterRigInstance* rig = character.Rig();
    return rig ? rig->animator() : nullptr;
}
}  // namespace

void EnemySoldier::Awake() {
    CharacterBase::Awake();
    vEffectBloodDirection = {-33.0f, 90.0f, 0.0f};
    if (!_soldierWeapon) {
        engine::GameObject& carrier = engine::GameObject::Create("soldier_weapon");
        // Switched off before the Arrow is added, so the component never sits on an active object.
        carrier.SetActive(false);
        carrier.transform().SetParent(&transform(), false);
        _soldierWeapon = &carrier.AddComponent<Arrow>();
    }
}

void EnemySoldier::Start() { CharacterBase::Start(); }

void EnemySoldier::Update() { Move(); }

engine::Vector2 EnemySoldier::GetStartingPos() { return {kEntryX, GameMath::MAIN_CHARACTER_POS.y}; }

void EnemySoldier::Init() {
    if (_thisItemText) _thisItemText->Hide();
    CURRENT_POS(GetStartingPos());
    vCurrentPos = CURRENT_POS();
    // The stop is measured from the fixed MAIN_CHARACTER_POS, not from where the player stands
    // now, and is drawn once per Init.
    vTargetPos = {GameMath::MAIN_CHARACTER_POS.x + engine::Random::RangeFloat(kStopMin, kStopMax),
                  GameMath::MAIN_CHARACTER_POS.y};
    EnemyStats::TakeWeapon(*this);
    // Used without a null check: Awake must have made the carrier before Init runs. WEAPON has
    // just been set by TakeWeapon.
    _soldierWeapon->DATA = WEAPON;
    _soldierWeapon->_CharacterOwner = this;
    EnemyStats::TakeTheRest(*this);
    // A boss stands raised so that its enlarged feet stay on the ground; it walks at that height.
    vCurrentPos.y = CURRENT_POS().y;
    // Both heights must match, or the soldier would drift up or down while walking.
    vTargetPos.y = vCurrentPos.y;
    // SHIELD is set by TakeTheRest above, so the pace can be chosen only now.
    SetSpeed(SHIELD ? SPEED::slow : SPEED::medium);
}

void EnemySoldier::SetSpeed(TheEnumManager::SPEED _speed) {
    eSpeed = _speed;
    fMovingSpeed = GameMath::GetSpeed(_speed);
    // During a freeze the new pace is only recorded; ResetFreezeSupport passes it to the animator
    // when the freeze ends.
    if (!IsFreezeActived) SetAnimationSpeed(_speed);
}

void EnemySoldier::SetAnimationSpeed(TheEnumManager::SPEED _speed) {
    engine::Animator* animator = AnimatorOf(*this);
    if (!animator) return;
    switch (_speed) {
        case SPEED::fast:
            animator->speed(1.3f);
            break;
        case SPEED::medium:
            animator->speed(1.0f);
            break;
        case SPEED::slow:
            animator->speed(0.7f);
            break;
    }
}

void EnemySoldier::Move() {
    if (!bAllowMove || IsFreezeActived || isDie() || !PlayerAlive()) return;
    engine::Animator* animator = AnimatorOf(*this);
    // The exact comparison works because the last step assigns the target itself instead of a
    // computed point near it.
    if (vCurrentPos.x == vTargetPos.x) {
        if (animator) animator->SetFloat("speed", 0.0f);
        return;
    }
    if (animator) animator->SetFloat("speed", 1.0f);
    const float step = engine::Runtime::Current().deltaTime() * fMovingSpeed;
    const engine::Vector2 toGo = vTargetPos - vCurrentPos;
    const float distance = toGo.magnitude();
    // With 0.05 left and a step of 0.08 the soldier lands on the target. With 2.0 left the same
    // step covers 0.08 ÷ 2.0 = 0.04 of the way.
    vCurrentPos = distance <= step ? vTargetPos : vCurrentPos + toGo * (step / distance);
    CURRENT_POS(vCurrentPos);
}

void EnemySoldier::Attack() {
    // The attack timer already runs during the walk, so calls that come before the soldier has
    // arrived are dropped here.
    if (IsFreezeActived || isDie() || !PlayerAlive() || !bCompletedMove()) return;
    bIsAttacking = true;
    // The walking pace, 0.7 or 1.3, would stretch or shorten the swing, while the strike comes
    // after the fixed kSwingSeconds.
    if (engine::Animator* animator = AnimatorOf(*this)) animator->speed(1.0f);
    if (m_AnimationManager) {
        if (AnimationManager::UnitAni* swing = m_AnimationManager->GetAnimation("attack")) swing->Play();
    }
    TheSoundManager::PlaySound(TheSoundManager::SOUND::sfx_axe);
    Invoke("Shot", kSwingSeconds, [this] { Shot(); });
}

// The shield is looked up when the strike lands, not when the swing begins, so one lost in between
// no longer counts. If the player is gone nothing is posted, but the attack still ends.
void EnemySoldier::Shot() {
    if (Character* player = Character::Instance) {
        if (player->SHIELD) {
            TheEventManager::PostEnemy_OnWeaponHitShield(*player, *_soldierWeapon);
        } else {
            TheEventManager::PostEnemy_OnWeaponHitBody(*player, *_soldierWeapon);
        }
    }
    bIsAttacking = false;
}

void EnemySoldier::ResetAllowMove() { bAllowMove = true; }

void EnemySoldier::ResetFreezeSupport() {
    CharacterBase::ResetFreezeSupport();
    // Comes after the base call so that the pace kept in eSpeed has the last word on the animator.
    SetAnimationSpeed(eSpeed);
}

void EnemySoldier::RemoveShield() { SetSpeed(SPEED::fast); }

void EnemySoldier::RemoveHat() { SetSpeed(SPEED::medium); }

void EnemySoldier::Flinch(CharacterBase& _character) {
    // The handlers can be told of hits on other characters, such as this soldier's own strikes on
    // the player, and those must not stop its walk.
    if (&_character != this) return;
    bAllowMove = false;
    Invoke("ResetAllowMove", kFlinchSeconds, [this] { ResetAllowMove(); });
}

// The base class deals with the hit first and the walk is halted afterwards; the shield and hat
// handlers keep the same order.
void EnemySoldier::HandleOnWeaponHitBody(CharacterBase& _character, Arrow& _arrow) {
    CharacterBase::HandleOnWeaponHitBody(_character, _arrow);
    Flinch(_character);
}

void EnemySoldier::HandleOnWeaponHitShield(CharacterBase& _character, Arrow& _arrow) {
    CharacterBase::HandleOnWeaponHitShield(_character, _arrow);
    Flinch(_character);
}

void EnemySoldier::HandleOnWeaponHitHat(CharacterBase& _character, Arrow& _arrow) {
    CharacterBase::HandleOnWeaponHitHat(_character, _arrow);
    Flinch(_character);
}

}  // namespace game

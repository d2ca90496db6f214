/*
 * Holds what fighters share: hit points, position, figure wiring, event subscriptions, effects and
 * death. Awake must come first, as it sets m_tran, DATA and the hit zones that later calls rely
 * on; Start then poses the ragdoll. While enabled, the character receives hits and supports
 * through TheEventManager. Die stops its timers, turns the figure into a ragdoll, announces the
 * death, drops the outfit and leaves the body for a delayed removal.
 */
#include "battle/character/CharacterBase.hpp"

#include <cmath>

#include "battle/character/BodyComponent.hpp"
#include "battle/outfit/AnimationManager.hpp"
#include "battle/outfit/CharacterOutfit.hpp"
#include "battle/outfit/ItemText.hpp"
#include "battle/rig/CharacterRigInstance.hpp"
#include "battle/weapon/TheCollider.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "foundation/CharacterData.hpp"
#include "foundation/GameMath.hpp"
#include "foundation/TheEventManager.hpp"
#include "foundation/TheWeaponManager.hpp"
#include "foundation/pool/TheObjectPoolingManager.hpp"

namespace game {

namespace {
engine::GameObject* TakeFromPool(TheEnumManager::POOL key) {
    TheObjectPoolingManager* pools = TheObjectPoolingManager::Instance;
    auto* pool = pools ? pools->GetObjectPooling(key) : nullptr;
    return pool ? pool->GetObject() : nullptr;
}

engine::Transform* NodeTransform(const CharacterRigInstance* rig, std::string_view name) {
    engine::GameObject* node = rig ? rig->Node(name) : nullptr;
    return node ? &node->transform() : nullptr;
}
}  // namespace

void CharacterBase::ORIGINAL_HP(int value) {
    iOriginal_hp = value;
    iCurrent_Hp = value;
}

// A negative result is stored as 0: 20 hit points less 25 gives 0, not -5. There is no upper limit
// here.
void CharacterBase::CURRENT_HP(int value) { iCurrent_Hp = value < 0 ? 0 : value; }

// Needs a non-zero iOriginal_hp, so ORIGINAL_HP comes first. 30 of 120 gives 0.25.
float CharacterBase::FACTOR_HP() const { return static_cast<float>(iCurrent_Hp) / static_cast<float>(iOriginal_hp); }

engine::Vector2 CharacterBase::CURRENT_POS() const {
    const engine::Vector3 p = m_tran ? m_tran->position() : transform().position();
    return {p.x, p.y};
}

void CharacterBase::CURRENT_POS(engine::Vector2 value) {
    (m_tran ? *m_tran : transform()).position({value.x, value.y, 0.0f});
}

bool CharacterBase::IsPlayer() const { return DATA && DATA->IsPlayer(); }

CharacterRigInstance* CharacterBase::Rig() const { return GetComponent<CharacterRigInstance>(); }

void CharacterBase::Awake() {
    m_tran = &transform();
    if (!m_CharacterOutfit) m_CharacterOutfit = GetComponent<CharacterOutfit>();
    // A template built before the catalogue holder woke names its kind through its outfit.
    if (!DATA && m_CharacterOutfit && TheWeaponManager::Instance) {
        DATA = TheWeaponManager::Instance->GetCharacterData(m_CharacterOutfit->eKindOfCharacter);
    }
    if (!m_AnimationManager) m_AnimationManager = GetComponent<AnimationManager>();
    if (!_thisItemText) _thisItemText = gameObject().GetComponentInChildren<ItemText>(true);
    WireFigure();
}

// Fills only transforms that are still null, so references set in advance win. The body and joint
// lists are taken anew on each call.
void CharacterBase::WireFigure() {
    CharacterRigInstance* rig = Rig();
    if (!rig) return;
    if (!m_tranBody) m_tranBody = NodeTransform(rig, "body");
    if (!m_TranHP) m_TranHP = NodeTransform(rig, "hp_fill");
    if (!m_tranWeaponRender) m_tranWeaponRender = NodeTransform(rig, "weapon");
    if (!tranFreezePos) tranFreezePos = NodeTransform(rig, "freeze_pos");
    LIST_RIGI_BODY = rig->bodies();
    LIST_HINGE_JOINT = rig->joints();
    for (const CharacterRigInstance::Zone& zone : rig->zones()) {
        engine::GameObject* object = zone.object.get();
        // A zone that already has a TheCollider counts as set up, so a repeat call adds no second
        // set of components.
        if (!object || object->GetComponent<TheCollider>()) continue;
        object->AddComponent<TheCollider>(zone.role);
        const bool struck =
            zone.role == TheEnumManager::COLLIDER::is_body || zone.role == TheEnumManager::COLLIDER::is_invincible;
        // Only body and invincible zones get a BodyComponent with an owner; the other roles just
        // carry their TheCollider.
        if (!struck) continue;
        auto& body = object->AddComponent<BodyComponent>();
        // Without the owner the zone would ignore this character's death, as BodyComponent
        // compares it with the event's character.
        body.m_CharacterOwer = this;
        body.IsHead = zone.isHead;
    }
}

void CharacterBase::Start() {
    if (CharacterRigInstance* rig = Rig()) rig->PoseRagdoll();
}

void CharacterBase::OnEnable() {
    // HandleActiveSupport is virtual, so this one subscription reaches an override such as
    // Character's, and a subclass need not subscribe it again.
    TheEventManager::OnActivedSupport.Subscribe({this, &CharacterBase::HandleActiveSupport});
    TheEventManager::OnFireballExplosion.Subscribe({this, &CharacterBase::HandleFireballExplosion});
    TheEventManager::OnWeaponHitHat.Subscribe({this, &CharacterBase::HandleOnWeaponHitHat});
    TheEventManager::OnWeaponHitShield.Subscribe({this, &CharacterBase::HandleOnWeaponHitShield});
    TheEventManager::OnWeaponHitBody.Subscribe({this, &CharacterBase::HandleOnWeaponHitBody});
    TheEventManager::OnWeaponHitHeadshot.Subscribe({this, &CharacterBase::HandleOnWeaponHitHeadshot});
}

// Mirrors OnEnable pair by pair; a subscription left behind would still point at this object after
// its removal.
void CharacterBase::OnDisable() {
    TheEventManager::OnActivedSupport.Unsubscribe({this, &CharacterBase::HandleActiveSupport});
    TheEventManager::OnFireballExplosion.Unsubscribe({this, &CharacterBase::HandleFireballExplosion});
    TheEventManager::OnWeaponHitHat.Unsubscribe({this, &CharacterBase::HandleOnWeaponHitHat});
    TheEventManager::OnWeaponHitShield.Unsubscribe({this, &CharacterBase::HandleOnWeaponHitShield});
    TheEventManager::OnWeaponHitBody.Unsubscribe({this, &CharacterBase::HandleOnWeaponHitBody});
    TheEventManager::OnWeaponHitHeadshot.Unsubscribe({this, &CharacterBase::HandleOnWeaponHitHeadshot});
}

engine::Quaternion CharacterBase::GetRotation(const engine::Transform& _tran, engine::Vector3 _target) {
    // A target level with or left of the character leaves _pos as it was, so the part keeps its
    // last forward direction. The side is judged from the character, but the offset is measured
    // from the part being turned.
    if (CURRENT_POS().x < _target.x) _pos = _target - _tran.position();
    // atan2 gives radians, and 57.29578 turns them into degrees: an offset of (2, 2) becomes 45.
    return engine::Quaternion::Euler(0.0f, 0.0f, std::atan2(_pos.y, _pos.x) * 57.29578f);
}

void CharacterBase::ShowEffectBlood(engine::Vector3 _direction) {
    objEffectBlood = TakeFromPool(TheEnumManager::POOL::effect_blood);
    engine::GameObject* blood = objEffectBlood.get();
    if (!blood) return;
    tranEffectBlood = &blood->transform();
    tranEffectBlood->SetParent(m_tranBody ? m_tranBody : m_tran, false);
    tranEffectBlood->localPosition({0.0f, 0.0f, 0.0f});
    // Set as eulerAngles, not localEulerAngles, and after parenting, so the body's tilt does not
    // change the given direction.
    tranEffectBlood->eulerAngles(_direction);
    blood->SetActive(true);
    // Written on every use because the pooled object may still have the size it had on an earlier
    // character.
    const float size = IsBoss ? 1.5f : 1.0f;
    tranEffectBlood->localScale({size, size, size});
}

// Meant for one call per figure: the scale is set outright, but each call raises the position by
// kBossRaise again.
void CharacterBase::SetEffectBoss() {
    if (engine::GameObject* effect = TakeFromPool(TheEnumManager::POOL::eff_boss)) {
        effect->transform().SetParent(tranFreezePos ? tranFreezePos : m_tran, false);
        effect->transform().localPosition({0.0f, 0.0f, 0.0f});
        effect->SetActive(true);
    }
    // An enemy is mirrored by a negative x scale, which the larger scale keeps; the figure grows about its
    // middle, so it is raised by what its feet sank (half a figure's 1.24 below the middle).
    const float facing = m_tran->localScale().x < 0.0f ? -1.0f : 1.0f;
    m_tran->localScale({kBossScale * facing, kBossScale, kBossScale});
    CURRENT_POS(CURRENT_POS() + engine::Vector2{0.0f, kBossRaise});
}

engine::Vector2 CharacterBase::GetStartingPos() { return GameMath::HIDING_POS; }

engine::Vector2 CharacterBase::GetFreezePos() {
    const engine::Vector3 p = tranFreezePos ? tranFreezePos->position() : m_tran->position();
    return {p.x, p.y};
}

void CharacterBase::Die() {
    CancelInvoke();
    StopAllCoroutines();
    if (CharacterRigInstance* rig = Rig(); rig && rig->animator()) rig->animator()->enabled(false);
    // Hiding the parent takes away the fill together with whatever else hangs under it.
    if (m_TranHP && m_TranHP->parent()) m_TranHP->parent()->gameObject().SetActive(false);
    ResetFreezeSupport();
    // The animator is off by now, so it does not pose the falling parts, and the bodies are
    // released before the event makes BodyComponent push the head.
    if (CharacterRigInstance* rig = Rig()) rig->DropToRagdoll();
    TheEventManager::PostEnemy_OnCharacterDie(*this);
    if (m_CharacterOutfit) {
        m_CharacterOutfit->DropHat();
        m_CharacterOutfit->DropShield();
        m_CharacterOutfit->DropWeapon();
    }
    RemoveObjectLater();
}

void CharacterBase::RemoveObjectLater() { engine::Destroy(&gameObject(), kRemoveAfterDeathSeconds); }

}  // namespace game

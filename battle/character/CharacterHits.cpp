// Hit resolution of CharacterBase: what the hit events, fireball explosions and the freeze support do to a
// character.

#include "audio/TheSoundManager.hpp"
#include "battle/character/CharacterBase.hpp"
#include "battle/outfit/AnimationManager.hpp"
#include "battle/outfit/CharacterOutfit.hpp"
#include "battle/outfit/ItemText.hpp"
#include "battle/rig/CharacterRigInstance.hpp"
#include "battle/scene/BattleTally.hpp"
#include "battle/scene/MainCode_Gameplay.hpp"
#include "battle/weapon/Fireball.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "foundation/HatData.hpp"
#include "foundation/ShieldData.hpp"
#include "foundation/SupportData.hpp"
#include "foundation/TheEventManager.hpp"
#include "foundation/TheWeaponManager.hpp"
#include "foundation/pool/TheObjectPoolingManager.hpp"
#include "frontend/SceneLinks.hpp"

namespace game {

namespace {
using SOUND = TheSoundManager::SOUND;

// The tally counts the hit even when no gameplay controller exists; only the score needs one.
void AddScore(TheEnumManager::SCORE score, BattleTally::HIT hit) {
    if (MainCode_Gameplay* controller = MainCode_Gameplay::Instance) controller->SetScore(score);
    BattleTally::Count(hit);
}

void ShowDamage(int damage, engine::Vector2 at) {
    if (MainCode_Gameplay* controller = MainCode_Gameplay::Instance) controller->SetTextDamage(damage, at);
}

void ShowHeadshotLabel() {
    if (MainCode_Gameplay* controller = MainCode_Gameplay::Instance) controller->ShowHeadshotLable();
}

// Read at the moment of impact, so a change to the thrower's DAMAGE while the weapon is in flight
// counts. A weapon whose owner reference is empty deals 0.
int DamageOf(const Arrow& arrow) {
    const CharacterBase* thrower = arrow._CharacterOwner.get();
    return thrower ? thrower->DAMAGE : 0;
}

// An empty owner reference counts as not the player, so such a hit earns no score.
bool ThrownByPlayer(const Arrow& arrow) {
    const CharacterBase* thrower = arrow._CharacterOwner.get();
    return thrower && thrower->IsPlayer();
}

// Gives nullptr when the pooling manager, the pool or a pooled object is lacking. Callers place
// the object first and activate it last, so that it doesn't show at its old position.
engine::GameObject* TakeFromPool(TheEnumManager::POOL key) {
    TheObjectPoolingManager* pools = TheObjectPoolingManager::Instance;
    auto* pool = pools ? pools->GetObjectPooling(key) : nullptr;
    return pool ? pool->GetObject() : nullptr;
}
}  // namespace

// The unclamped remainder decides death while the stored value is clamped: 30 hit points minus 50
// gives -20, stored as 0, and Die() runs. Die() runs inside this call, so whatever a handler does
// afterwards may already concern a dead character. Callers rule out isDie() beforehand, or a
// second hit would run Die() again.
void CharacterBase::ApplyDamage(int damage) {
    const int left = iCurrent_Hp - damage;
    CURRENT_HP(left);
    if (left <= 0) Die();
}

void CharacterBase::UpdateHealthDisplay() {
    if (IsPlayer()) {
        TheEventManager::PostGameEvent_OnUpdatePlayerHealth();
    } else if (m_TranHP) {
        m_TranHP->localScale({FACTOR_HP(), 1.0f, 1.0f});
    }
}

void CharacterBase::PlayHit() {
    if (!m_AnimationManager) return;
    if (AnimationManager::UnitAni* hit = m_AnimationManager->GetAnimation("hit")) hit->Play();
}

// Also used for enemies, when a fireball or a weapon not thrown by the player hits them.
void CharacterBase::ShowPlayerBlood() {
    vEffectBloodDirection.y = -90.0f;
    ShowEffectBlood(vEffectBloodDirection);
}

// Compares addresses, because the event reaches characters it does not name. The dead are excluded
// so that late hits neither score nor kill twice.
bool CharacterBase::PassesHitFilter(CharacterBase& _character) const {
    return &_character == this && !isDie() && !(IsPlayer() && ShieldedBySupport());
}

// The impact sound comes before the filter, so a weapon striking a dead or support-shielded
// character is still heard, though it does nothing else.
void CharacterBase::HandleOnWeaponHitBody(CharacterBase& _character, Arrow& _arrow) {
    if (&_character != this) return;
    TheSoundManager::PlayHumanHitWeapon();
    if (!PassesHitFilter(_character)) return;
    // An attack in progress is not interrupted by the hit animation; the damage applies either
    // way.
    if (!bIsAttacking) PlayHit();
    const int damage = DamageOf(_arrow);
    ApplyDamage(damage);
    if (IsPlayer()) {
        ShowPlayerBlood();
        TheEventManager::PostGameEvent_OnUpdatePlayerHealth();
        return;
    }
    UpdateHealthDisplay();
    ShowDamage(damage, CURRENT_POS());
    if (!ThrownByPlayer(_arrow)) {
        ShowPlayerBlood();
        return;
    }
    // Relies on ApplyDamage having run: hit points at 0 mean this hit killed. A killing hit earns
    // kill_enemy instead of hit_body, not both, while the tally counts a body hit in either case.
    AddScore(iCurrent_Hp == 0 ? TheEnumManager::SCORE::kill_enemy : TheEnumManager::SCORE::hit_body,
             BattleTally::HIT::body);
}

// Costs durability, not hit points, and the thrower's DAMAGE plays no part. A normal character
// loses 1 a hit and a boss 2, so a shield of 5 breaks on the fifth hit normally, but on the third
// for a boss (5, 3, 1, then below 1).
void CharacterBase::HandleOnWeaponHitShield(CharacterBase& _character, Arrow& _arrow) {
    if (!PassesHitFilter(_character)) return;
    if (!bIsAttacking) PlayHit();
    if (!SHIELD) return;
    DEFENSE_SHIELD -= IsBoss ? 2 : 1;
    if (DEFENSE_SHIELD < 1) {
        DEFENSE_SHIELD = 0;
        TheSoundManager::PlaySound(SOUND::sfx_drop_shield);
        if (m_CharacterOutfit) m_CharacterOutfit->DropShield();
        // Cleared before RemoveShield(), so overrides already see an empty slot. It also
        // suppresses the durability label below and makes later shield hits return early.
        SHIELD = nullptr;
        DisableShieldGuard();
        RemoveShield();
        if (IsPlayer()) LowerRaisedShield();
    } else {
        TheSoundManager::PlaySound(SOUND::sfx_hit_shield);
    }
    if (SHIELD && _thisItemText) _thisItemText->Show(DEFENSE_SHIELD, *SHIELD);
    if (IsPlayer()) {
        TheEventManager::PostGameEvent_OnUpdatePlayerHealth();
    } else if (ThrownByPlayer(_arrow)) {
        // The hit that breaks the shield scores like those before it.
        AddScore(TheEnumManager::SCORE::hit_shield, BattleTally::HIT::shield);
    }
}

// Follows the same durability rule as the shield: 1 a hit, 2 on a boss, with no hit points lost.
// With no hat worn, the hit animation may still play but nothing is scored.
void CharacterBase::HandleOnWeaponHitHat(CharacterBase& _character, Arrow& _arrow) {
    if (!PassesHitFilter(_character)) return;
    if (!bIsAttacking) PlayHit();
    if (!HAT) return;
    DEFENSE_HAT -= IsBoss ? 2 : 1;
    if (DEFENSE_HAT < 1) {
        DEFENSE_HAT = 0;
        TheSoundManager::PlaySound(SOUND::sfx_drop_hat);
        if (m_CharacterOutfit) m_CharacterOutfit->DropHat();
        HAT = nullptr;
        RemoveHat();
    } else {
        TheSoundManager::PlaySound(SOUND::sfx_hit_hat);
    }
    // Shows what is left only while the hat survives; the hit that knocks it off leaves HAT null
    // and shows no number.
    if (HAT && _thisItemText) _thisItemText->Show(DEFENSE_HAT, *HAT);
    if (IsPlayer()) {
        TheEventManager::PostGameEvent_OnUpdatePlayerHealth();
    } else if (ThrownByPlayer(_arrow)) {
        AddScore(TheEnumManager::SCORE::hit_hat, BattleTally::HIT::hat);
    }
}

// Kills whatever the thrower's DAMAGE is. An enemy struck by someone other than the player dies
// without label, headshot sound or score; one struck by the player scores headshot alone, without
// kill_enemy on top.
void CharacterBase::HandleOnWeaponHitHeadshot(CharacterBase& _character, Arrow& _arrow) {
    if (&_character != this || isDie()) return;
    TheSoundManager::PlayHumanHitWeapon();
    if (IsPlayer()) {
        ShowHeadshotLabel();
        TheSoundManager::PlaySound(SOUND::sfx_headshot);
    } else if (ThrownByPlayer(_arrow)) {
        ShowHeadshotLabel();
        TheSoundManager::PlaySound(SOUND::sfx_headshot);
        AddScore(TheEnumManager::SCORE::headshot, BattleTally::HIT::headshot);
    }
    // A headshot jolts the picture; only the drawing moves, so aiming is not disturbed.
    if (engine::Camera* camera = engine::Camera::main()) camera->Shake(kHeadshotShakeWorld, kHeadshotShakeSeconds);
    // Written directly rather than through ApplyDamage, since the thrower's damage may be less
    // than the hit points left. It must precede Die() so that isDie() already holds there.
    iCurrent_Hp = 0;
    Die();
    if (IsPlayer()) {
        ShowPlayerBlood();
        TheEventManager::PostGameEvent_OnUpdatePlayerHealth();
    }
}

// Switches off only the collider on the rig's "shield" node; the node itself stays active. A
// missing rig, node or collider is passed over.
void CharacterBase::DisableShieldGuard() {
    // A broken shield no longer turns weapons away.
    CharacterRigInstance* rig = Rig();
    engine::GameObject* guard = rig ? rig->Node("shield") : nullptr;
    if (auto* collider = guard ? guard->GetComponent<engine::Collider2D>() : nullptr) collider->enabled(false);
}

// Ends the raised-shield state everywhere it is kept: the bubble, the controller's flag, the
// looping pose and the button. Call it for the player only, because the flag and the button belong
// to the battle and not to one character.
void CharacterBase::LowerRaisedShield() {
    if (CharacterRigInstance* rig = Rig()) {
        if (engine::GameObject* render = rig->renderRoot()) {
            if (engine::Transform* bubble = render->transform().Find("invincible")) {
                bubble->gameObject().SetActive(false);
            }
        }
    }
    if (MainCode_Gameplay* controller = MainCode_Gameplay::Instance) controller->isShieldAll = false;
    if (m_AnimationManager) {
        if (AnimationManager::UnitAni* raised = m_AnimationManager->GetAnimation("invincible")) raised->Stop();
    }
    if (engine::GameObject* button = engine::GameObject::Find("shieldAll")) {
        if (auto* effect = button->GetComponent<DisabledLook>()) effect->updateDisableState(true);
    }
}

// The event names no target, so each character measures its own distance: at 2.9 units it is hit,
// at exactly 3.0 it is not. Damage does not fall off with distance within that reach.
void CharacterBase::HandleFireballExplosion(Fireball& _fireball) {
    if (isDie() || (IsPlayer() && ShieldedBySupport())) return;
    const Arrow& fireball = _fireball;
    if (engine::Vector2::Distance(fireball.CURRENT_POS(), CURRENT_POS()) >= kFireballReach) return;
    const int damage = DamageOf(fireball);
    if (fireball.eWeapon == TheEnumManager::WEAPON::fireball_freeze) {
        // A second freeze fireball neither hurts a frozen character nor prolongs the freeze. An
        // ordinary fireball still does damage.
        if (IsFreezeActived) return;
        Freeze();
        ApplyDamage(damage);
        if (!IsPlayer()) ShowDamage(damage, CURRENT_POS());
        UpdateHealthDisplay();
        StopAllCoroutines();
        Invoke("ResetFreezeSupport", kFireballFreezeSeconds, [this] { ResetFreezeSupport(); });
        return;
    }
    ShowPlayerBlood();
    TheSoundManager::PlayHumanHitWeapon();
    // Unlike a weapon hit, a blast plays the hit animation even during an attack.
    PlayHit();
    ApplyDamage(damage);
    if (!IsPlayer()) ShowDamage(damage, CURRENT_POS());
    UpdateHealthDisplay();
}

// Speed 0 holds the animator on its current pose. A thaw still pending is cancelled, or it would
// end the new freeze too early. If the pool yields no ice block, the character is frozen all the
// same.
void CharacterBase::Freeze() {
    IsFreezeActived = true;
    if (CharacterRigInstance* rig = Rig(); rig && rig->animator()) rig->animator()->speed(0.0f);
    CancelInvoke("ResetFreezeSupport");
    objFreeze = TakeFromPool(TheEnumManager::POOL::effect_freeze);
    if (engine::GameObject* ice = objFreeze.get()) {
        const engine::Vector2 at = GetFreezePos();
        ice->transform().position({at.x, at.y, 0.0f});
        // Copies the character's scale, so the ice grows with a boss.
        ice->transform().localScale(m_tran->localScale());
        ice->SetActive(true);
    }
}

// Freezes without damage and ignores other supports. An already frozen character keeps its running
// thaw time.
void CharacterBase::HandleActiveSupport(TheEnumManager::SUPPORT _support) {
    if (_support != TheEnumManager::SUPPORT::freeze || isDie() || IsFreezeActived) return;
    Freeze();
    StopAllCoroutines();
    const TheWeaponManager* catalogue = TheWeaponManager::Instance;
    const auto* support = catalogue ? catalogue->GetSupport(TheEnumManager::SUPPORT::freeze) : nullptr;
    // Without a catalogue record the delay is 0, so the thaw is still scheduled and the character
    // cannot stay frozen for good.
    const float seconds = support && support->_supportData ? support->_supportData->fProccessTime : 0.0f;
    Invoke("ResetFreezeSupport", seconds, [this] { ResetFreezeSupport(); });
}

// The guard makes a repeated call harmless: no second burst of shards and no second sound.
void CharacterBase::ResetFreezeSupport() {
    if (!IsFreezeActived) return;
    IsFreezeActived = false;
    if (m_AnimationManager) {
        if (CharacterRigInstance* rig = Rig(); rig && rig->animator()) rig->animator()->speed(1.0f);
    }
    if (engine::GameObject* ice = objFreeze.get()) {
        // Detached with its world position kept, so the pooled block does not hang on a character
        // whose object may be removed.
        ice->transform().SetParent(nullptr, true);
        ice->SetActive(false);
    }
    if (engine::GameObject* shards = TakeFromPool(TheEnumManager::POOL::effect_freeze_break)) {
        const engine::Vector2 at = CURRENT_POS();
        shards->transform().position({at.x, at.y, 0.0f});
        shards->SetActive(true);
    }
    TheSoundManager::PlaySound(SOUND::sfx_ice_break);
}

}  // namespace game

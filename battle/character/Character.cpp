/*
 * Runs the player's warrior from walk-in to death. Start takes the stats from the equipment and
 * places the figure to the left, then Update walks it in and turns the body towards the touch. A
 * release arrives as an event and starts timers for the throw, the end of a charged shot and the
 * permission to throw again. eStatusSpecical links these paths: the charge and the volley support
 * set it, Attack reads it and the resets return it to normal. Freezing or death blocks aiming and
 * new throws.
 */
#include "battle/character/Character.hpp"

#include "audio/TheSoundManager.hpp"
#include "battle/aim/PlayerInput.hpp"
#include "battle/outfit/AnimationManager.hpp"
#include "battle/outfit/CharacterOutfit.hpp"
#include "battle/outfit/ItemText.hpp"
#include "battle/rig/CharacterRigInstance.hpp"
#include "battle/scene/MainCode_Gameplay.hpp"
#include "battle/weapon/Arrow.hpp"
#include "battle/weapon/ProjectileLibrary.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/system/Preferences.hpp"
#include "foundation/ArmorData.hpp"
#include "foundation/CharacterData.hpp"
#include "foundation/GameMath.hpp"
#include "foundation/HatData.hpp"
#include "foundation/ShieldData.hpp"
#include "foundation/SupportData.hpp"
#include "foundation/TheEventManager.hpp"
#include "foundation/TheWeaponManager.hpp"
#include "foundation/WeaponData.hpp"
#include "foundation/pool/TheObjectPoolingManager.hpp"
#include "frontend/SceneLinks.hpp"

namespace game {

namespace {
constexpr const char* kShieldCharges = "shieldAllNumber";
constexpr float kHealEffectSeconds = 5.0f;

/// value × percent ÷ 100 in 32-bit float, truncated.
int Percent(int value, int percent) { return static_cast<int>(static_cast<float>(value * percent) / 100.0f); }

engine::Transform* Node(const CharacterRigInstance* rig, std::string_view name) {
    engine::GameObject* node = rig ? rig->Node(name) : nullptr;
    return node ? &node->transform() : nullptr;
}

void DrawShieldButton(bool disabled) {
    if (engine::GameObject* button = engine::GameObject::Find("shieldAll")) {
        if (auto* effect = button->GetComponent<DisabledLook>()) effect->updateDisableState(disabled);
    }
}
}  // namespace

engine::Vector2 Character::HEAD_POS() const {
    const engine::Vector3 p = _tranHead ? _tranHead->position() : transform().position();
    return {p.x, p.y};
}

engine::Vector2 Character::ThrowOrigin() const {
    const engine::Vector3 p = m_tranAttackPoint ? m_tranAttackPoint->position() : transform().position();
    return {p.x, p.y};
}

void Character::Awake() {
    CharacterBase::Awake();
    // A revive destroys the old warrior and clones the new one in the same frame; the old one, only marked for
    // removal, must not keep the place.
    if (!Instance || Instance->gameObject().destroyPending()) Instance = this;
    const CharacterRigInstance* rig = Rig();
    if (!m_tranAttackPoint) m_tranAttackPoint = Node(rig, "attack_point");
    if (!_tranHead) _tranHead = Node(rig, "head");
    if (!_tranCenter) _tranCenter = Node(rig, "center");
}

void Character::OnEnable() {
    CharacterBase::OnEnable();
    TheEventManager::OnPlayerShot.Subscribe({this, &Character::HandleOnPlayerShot});
}

void Character::OnDisable() {
    CharacterBase::OnDisable();
    TheEventManager::OnPlayerShot.Unsubscribe({this, &Character::HandleOnPlayerShot});
    // After a revive the place may already belong to the new warrior, so only the holder clears
    // it.
    if (Instance == this) Instance = nullptr;
}

void Character::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Character::Start() {
    CharacterBase::Start();
    // Must run before the health event, which announces the hit points set here, and before
    // TakeShieldCharge, which needs SHIELD.
    Init();
    if (objEffectSuperArrow) objEffectSuperArrow->SetActive(false);
    CURRENT_POS(GameMath::MAIN_CHARACTER_POS - engine::Vector2{kWalkInDistance, 0.0f});
    MainCode_Gameplay* controller = MainCode_Gameplay::Instance;
    if (controller) m_PlayerInput = &controller->m_PlayerInput;
    TheEventManager::PostGameEvent_OnUpdatePlayerHealth();
    TakeShieldCharge();
}

// Spends one stored charge per start when a shield is worn: 3 becomes 2 and the button is enabled.
// With a shield but no charge the ad popup is shown and the button disabled; without a shield the
// button is disabled and the stored count stays untouched.
void Character::TakeShieldCharge() {
    MainCode_Gameplay* controller = MainCode_Gameplay::Instance;
    const int charges = engine::Preferences::GetInt(kShieldCharges, 0);
    const bool available = SHIELD && charges > 0;
    if (available) engine::Preferences::SetInt(kShieldCharges, charges - 1);
    if (controller) controller->isWatchAD = available;
    if (SHIELD && !available) {
        if (PopupLink* popups = PopupLink::Instance) popups->ShowPopup(PopupKind::ad);
    }
    DrawShieldButton(!available);
}

void Character::Init() {
    if (_thisItemText) _thisItemText->Hide();
    // Comes first because the outfit, the guard collider and the weapon pool below use the items
    // it looks up.
    ComputeStats();
    if (m_CharacterOutfit) {
        m_CharacterOutfit->equipment = {WEAPON, HAT, SHIELD, ARMOR};
        m_CharacterOutfit->Init();
    }
    // The shield's guard turns the player's own late throws and the enemies' arrows away while it is worn.
    if (engine::GameObject* guard = Rig() ? Rig()->Node("shield") : nullptr) {
        if (auto* collider = guard->GetComponent<engine::Collider2D>()) collider->enabled(SHIELD != nullptr);
    }
    TheObjectPoolingManager* pools = TheObjectPoolingManager::Instance;
    if (pools && WEAPON) {
        pools->CreateNewItemPool(TheEnumManager::POOL::main_character_weapon,
                                 ProjectileLibrary::Find(WEAPON->objPrefab), kWeaponPoolSize);
    }
}

// Percentages are truncated and build on earlier values, so the order counts: the weapon sets
// DAMAGE before the armour raises it, and the shield raises the armour's hit points before they
// join the total. 50 damage with 15 percent extra becomes 57.
void Character::ComputeStats() {
    WEAPON = DATA ? DATA->GetWeapon() : nullptr;
    if (WEAPON) DAMAGE = WEAPON->DAMAGE_FOR_CHARACTER();
    HAT = DATA ? DATA->GetHat() : nullptr;
    if (HAT) DEFENSE_HAT = HAT->iConfig_Headshot;
    SHIELD = DATA ? DATA->GetShield() : nullptr;
    if (SHIELD) DEFENSE_SHIELD = SHIELD->iConfig_BaseDefense;
    ARMOR = DATA ? DATA->GetArrmor() : nullptr;
    if (ARMOR) {
        DEFENSE_HP_ARMMOR = ARMOR->iConfig_HP;
        if (SHIELD) DEFENSE_HP_ARMMOR += Percent(DEFENSE_HP_ARMMOR, SHIELD->iConfig_HpArmorExtral);
        DAMAGE += Percent(DAMAGE, ARMOR->iConfig_DamageExtral);
    }
    // The hat's percentage covers the base alone, as the armour is added later. Base 100 with a 10
    // percent hat is 110; armour of 200 raised by a 10 percent shield adds 220, giving 330.
    int hitPoints = DATA ? DATA->BASE_HP() : 0;
    if (HAT) hitPoints += Percent(hitPoints, HAT->iConfig_HpExtral);
    if (ARMOR) hitPoints += DEFENSE_HP_ARMMOR;
    ORIGINAL_HP(hitPoints);
}

void Character::Update() {
    if (isDie() || IsFreezeActived) return;
    if (!bIntroMovingCompleted) WalkIn();
    Aim();
}

void Character::WalkIn() {
    engine::Animator* animator = Rig() ? Rig()->animator() : nullptr;
    const engine::Vector2 place = GameMath::MAIN_CHARACTER_POS;
    const engine::Vector2 at = CURRENT_POS();
    // Exact comparison works because the last step below assigns the place itself instead of
    // adding a fraction. Throwing is allowed from the update after arrival.
    if (at.x == place.x) {
        bAllowShot = true;
        bIntroMovingCompleted = true;
        if (animator) animator->SetFloat("speed", 0.0f);
        return;
    }
    bAllowShot = false;
    const engine::Vector2 toGo = place - at;
    const float distance = toGo.magnitude();
    // Moves kWalkStep along the line without overshooting. From 5 units away at 0.1 per frame this
    // takes about 50 frames.
    CURRENT_POS(distance <= kWalkStep ? place : at + toGo * (kWalkStep / distance));
    if (animator) animator->SetFloat("speed", 1.0f);
}

void Character::Aim() {
    const MainCode_Gameplay* controller = MainCode_Gameplay::Instance;
    if (m_PlayerInput && m_PlayerInput->isTouching && m_tranBody) {
        const engine::Vector2 touch = m_PlayerInput->vInputUp;
        m_tranBody->rotation(GetRotation(*m_tranBody, {touch.x, touch.y, 0.0f}));
    }
    if (controller && controller->isShieldAll) LevelTheShield();
    // Only a normal shot can be charged, so a long press does not replace a running volley.
    if (m_PlayerInput && m_PlayerInput->fTouchingTime > kChargeSeconds && eStatusSpecical == STATUS_SPECICAL::_normal) {
        eStatusSpecical = STATUS_SPECICAL::_supper;
        if (objEffectSuperArrow) objEffectSuperArrow->SetActive(true);
    }
}

// Turns the body towards level by 5 degrees a call and rests within 10 degrees of it: 30 goes 25,
// 20, 15, 10 and stops, 335 goes 340, 345, 350. The resting band is wider than a step, so the body
// does not swing back and forth.
void Character::LevelTheShield() {
    if (!m_tranBody) return;
    const float tilt = m_tranBody->localEulerAngles().z;
    if (tilt > 180.0f && tilt < 350.0f) {
        m_tranBody->Rotate({0.0f, 0.0f, 5.0f});
    } else if (tilt > 10.0f && tilt <= 180.0f) {
        m_tranBody->Rotate({0.0f, 0.0f, -5.0f});
    }
}

void Character::HandleOnPlayerShot() {
    if (IsFreezeActived || isDie() || !bAllowShot) return;
    // Closed at once so that a second release before ResetShotState, 0.3 seconds later, is
    // ignored.
    bAllowShot = false;
    // The charge must outlast the wait for Attack, 0.1 seconds, which reads the status to choose
    // the number of weapons.
    if (eStatusSpecical == STATUS_SPECICAL::_supper) Invoke("ResetNormalShot", 0.2f, [this] { ResetNormalShot(); });
    Invoke("ResetShotState", 0.3f, [this] { ResetShotState(); });
    if (m_AnimationManager) {
        if (AnimationManager::UnitAni* thrown = m_AnimationManager->GetAnimation("throw")) thrown->Play();
    }
    if (Instance) Invoke("Attack", 0.1f, [this] { Attack(); });
}

void Character::Attack() {
    if (!m_PlayerInput) return;
    vShottingDirection = m_PlayerInput->GetShottingDirection();
    fShottingForce = m_PlayerInput->GetShottingForece();
    const engine::Vector2 d = vShottingDirection;
    const float f = fShottingForce;
    // The offset joins the direction before scaling by the force, so it spreads the weapons
    // vertically. With direction (1, 0.5) and force 10, the charged throw gives (10, 5) and (10,
    // 6), and the volley runs from (10, 3) to (10, 7).
    auto shoot = [&](engine::Vector2 offset) {
        const engine::Vector2 force = (d + offset) * f;
        StartCoroutine(IeShot(_wait1, {force.x, force.y, 0.0f}));
    };
    switch (eStatusSpecical) {
        case STATUS_SPECICAL::_normal:
            shoot({0.0f, 0.0f});
            break;
        case STATUS_SPECICAL::_supper:
            shoot({0.0f, 0.0f});
            shoot({0.0f, 0.1f});
            break;
        case STATUS_SPECICAL::_5arrows:
            for (const float dy : {-0.2f, -0.1f, 0.0f, 0.1f, 0.2f}) shoot({0.0f, dy});
            break;
    }
}

// A double throw or volley has several of these waiting at once, all sharing _arrow and _myArrow.
// The wait is the only suspension, so each one takes its weapon and launches it without another
// stepping in between.
engine::Routine Character::IeShot(float _wait, engine::Vector3 _force) {
    co_await engine::WaitForSeconds{_wait};
    TheObjectPoolingManager* pools = TheObjectPoolingManager::Instance;
    auto* pool = pools ? pools->GetObjectPooling(TheEnumManager::POOL::main_character_weapon) : nullptr;
    _arrow = pool ? pool->GetObject() : nullptr;
    engine::GameObject* weapon = _arrow.get();
    _myArrow = weapon ? weapon->GetComponent<Arrow>() : nullptr;
    if (!_myArrow) co_return;
    _myArrow->Init(*this);
    const engine::Transform& hand = m_tranAttackPoint ? *m_tranAttackPoint : transform();
    // The weapon is turned 90 degrees back from the hand: a hand at 120 gives 30. The pose is set
    // before SetActive so that a reused weapon starts from the hand, not from where it last was.
    _eulerAngle = hand.eulerAngles() - engine::Vector3{0.0f, 0.0f, 90.0f};
    weapon->transform().eulerAngles(_eulerAngle);
    weapon->transform().position(hand.position());
    weapon->SetActive(true);
    _myArrow->AddForce({_force.x, _force.y});
    TheSoundManager::PlaySound(TheSoundManager::SOUND::sfx_throw_arrow);
}

void Character::ResetShotState() { bAllowShot = true; }

void Character::ResetNormalShot() {
    // The volley support may have taken over during the 0.2 seconds, and then its status must
    // stay.
    if (eStatusSpecical != STATUS_SPECICAL::_supper) return;
    eStatusSpecical = STATUS_SPECICAL::_normal;
    if (objEffectSuperArrow) objEffectSuperArrow->SetActive(false);
}

void Character::ResetSupportArrow() { eStatusSpecical = STATUS_SPECICAL::_normal; }

void Character::ResetSupportShield() { IsShieldSuppportActived = false; }

float Character::SupportSeconds(TheEnumManager::SUPPORT support) const {
    const TheWeaponManager* catalogue = TheWeaponManager::Instance;
    const auto* entry = catalogue ? catalogue->GetSupport(support) : nullptr;
    return entry && entry->_supportData ? entry->_supportData->fProccessTime : 0.0f;
}

// The clone is placed at the character's centre, with no parent given, and its removal is
// scheduled at once. Die therefore checks the kept references for null before hiding an effect.
engine::GameObject* Character::ShowEffect(const engine::Prefab& effect, float seconds) {
    if (!effect) return nullptr;
    const engine::Vector3 at = _tranCenter ? _tranCenter->position() : transform().position();
    engine::GameObject* shown = engine::Instantiate(effect, at);
    if (shown) engine::Destroy(shown, seconds);
    return shown;
}

void Character::HandleActiveSupport(TheEnumManager::SUPPORT _support) {
    if (IsFreezeActived) return;
    switch (_support) {
        case TheEnumManager::SUPPORT::shield: {
            const float seconds = SupportSeconds(_support);
            IsShieldSuppportActived = true;
            ShowEffect(objEffectShieldSupport, seconds);
            Invoke("ResetSupportShield", seconds, [this] { ResetSupportShield(); });
            break;
        }
        case TheEnumManager::SUPPORT::more_hp:
            // A dead warrior is not refilled, though the event and the effect still follow.
            if (!isDie()) iCurrent_Hp = iOriginal_hp;
            TheEventManager::PostGameEvent_OnUpdatePlayerHealth();
            _objEffectMoreBlood = ShowEffect(objEffectMoreBlood, kHealEffectSeconds);
            break;
        case TheEnumManager::SUPPORT::supper_arrow: {
            const float seconds = SupportSeconds(_support);
            eStatusSpecical = STATUS_SPECICAL::_5arrows;
            _objEffectSuper = ShowEffect(objEffectSuperSupport, seconds);
            Invoke("ResetSupportArrow", seconds, [this] { ResetSupportArrow(); });
            break;
        }
        case TheEnumManager::SUPPORT::freeze:
            break;
    }
}

// Replaces the base version without calling it: the outfit is not dropped, timers are not
// cancelled and no removal is scheduled here.
void Character::Die() {
    CharacterRigInstance* rig = Rig();
    if (rig && rig->animator()) rig->animator()->enabled(false);
    if (rig) rig->DropToRagdoll();
    // Comes after the ragdoll drop because BodyComponent answers with an impulse on the head's
    // rigidbody.
    TheEventManager::PostEnemy_OnCharacterDie(*this);
    ResetFreezeSupport();
    if (engine::GameObject* effect = _objEffectSuper.get()) effect->SetActive(false);
    if (engine::GameObject* effect = _objEffectMoreBlood.get()) effect->SetActive(false);
}

}  // namespace game

/*
 * Keeps the mage in a cycle of casting and jumping. The timer set by EnemyStats::TakeTheRest calls
 * Attack, whose coroutine sends out fireballs through Release and then moves the figure with
 * ChangePos. GetStartingPos serves both the entrance in Init and every later jump. bIsAttacking
 * stays set until the jump step has run, even when a freeze has skipped the fireballs.
 */
#include "battle/enemy/EnemyMagic.hpp"

#include "audio/TheSoundManager.hpp"
#include "battle/character/Character.hpp"
#include "battle/enemy/EnemySmoke.hpp"
#include "battle/enemy/EnemyStats.hpp"
#include "battle/outfit/AnimationManager.hpp"
#include "battle/outfit/ItemText.hpp"
#include "battle/rig/CharacterRigInstance.hpp"
#include "battle/weapon/Fireball.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Random.hpp"
#include "foundation/AssetLookup.hpp"
#include "foundation/CharacterData.hpp"
#include "foundation/GameMath.hpp"
#include "foundation/WeaponData.hpp"
#include "foundation/pool/TheObjectPoolingManager.hpp"

namespace game {

namespace {
using SOUND = TheSoundManager::SOUND;

bool PlayerAlive() {
    const Character* player = Character::Instance;
    return player && !player->isDie();
}

}  // namespace

int EnemyMagic::iNumberShot() const { return GameMath::GetNumberShotOfMagic(IsBoss); }

void EnemyMagic::Awake() {
    CharacterBase::Awake();
    if (CharacterRigInstance* rig = Rig()) {
        if (engine::GameObject* point = rig->Node("attack_point")) m_tranAttackPoin = &point->transform();
    }
    if (!objGround) {
        if (engine::Transform* ground = transform().Find("ground")) objGround = &ground->gameObject();
    }
}

void EnemyMagic::Start() {
    CharacterBase::Start();
    if (m_TranHP) m_TranHP->localScale({1.0f, 1.0f, 1.0f});
}

engine::Vector2 EnemyMagic::GetStartingPos() {
    const float x = engine::Random::RangeFloat(-4.2f, 8.0f);
    return {x, engine::Random::RangeFloat(-1.79f, 3.0f)};
}

void EnemyMagic::Init() {
    if (_thisItemText) _thisItemText->Hide();
    CURRENT_POS(GetStartingPos());
    // The weapon is chosen here rather than by EnemyStats::TakeWeapon, since a boss carries a
    // different one. It must be set before TakeTheRest, which passes WEAPON on to the outfit.
    if (DATA) WEAPON = IsBoss ? DATA->GetWeapon(TheEnumManager::WEAPON::fireball_boss) : DATA->GetWeapon();
    // The boss's strength is its fireball and its hit points, not the boss factor of the other kinds.
    if (WEAPON) DAMAGE = WEAPON->DAMAGE_FOR_ENEMY();
    EnemyStats::TakeTheRest(*this);
    TheSoundManager::PlaySound(SOUND::sfx_enemy_appear);
    // Shown after the stats are taken, so that the puff appears where a boss stands once
    // SetEffectBoss has run.
    objSmock = ShowSmoke(CURRENT_POS());
}

void EnemyMagic::Attack() {
    if (IsFreezeActived || isDie() || !PlayerAlive()) return;
    bIsAttacking = true;
    StartCoroutine(IeShot(0.1f));
}

engine::Routine EnemyMagic::IeShot(float _time) {
    co_await engine::WaitForSeconds{_time};
    if (!IsFreezeActived) {
        // The count is read again before each fireball, and each read is a new draw, so whether
        // another one follows is settled only after the previous shot.
        for (int i = 0; i < iNumberShot(); ++i) {
            if (m_AnimationManager) {
                if (AnimationManager::UnitAni* cast = m_AnimationManager->GetAnimation("attack")) cast->Play();
            }
            co_await engine::WaitForSeconds{_waitToCompletedAnimation};
            Release(i);
            co_await engine::WaitForSeconds{_waitToNextShot};
        }
    }
    // With the default waits a single fireball leaves at 0.1 + 0.3 = 0.4 s and the jump comes at
    // 0.4 + 0.5 + 1.0 = 1.9 s. With three, the last leaves at 2.0 s and the jump comes at 3.5 s.
    // An ATTACK_SPEED below that lets the next Attack begin before the jump.
    co_await engine::WaitForSeconds{_waitToChangePos};
    ChangePos();
    bIsAttacking = false;
}

// The index sets the arc: 0, 1 and 2 give the divisors 1.0, 1.5 and 2.0, so over 6 units the
// control point would lie 6, 4 and 3 above the middle.
void EnemyMagic::Release(int index) {
    if (!WEAPON) return;
    const engine::Prefab prefab = AssetLookup::FindPrefab(WEAPON->objPrefab);
    const engine::Vector3 from = m_tranAttackPoin ? m_tranAttackPoin->position() : m_tran->position();
    const engine::Quaternion turn = m_tranWeaponRender ? m_tranWeaponRender->rotation() : engine::Quaternion{};
    engine::GameObject* clone = engine::Instantiate(prefab, from, turn);
    Fireball* fireball = clone ? clone->GetComponent<Fireball>() : nullptr;
    if (!fireball) {
        if (clone) engine::Destroy(clone);
        return;
    }
    _objFireballToShot = clone;
    _fireball = fireball;
    fireball->Init(*this);
    // Each later fireball of an attack flies a flatter arc.
    fireball->SetBezierPath({from.x, from.y}, GetTargetPos(), 1.0f + 0.5f * static_cast<float>(index));
    TheSoundManager::PlaySound(SOUND::sfx_fireball);
}

engine::Vector2 EnemyMagic::GetTargetPos() {
    const Character* player = Character::Instance;
    const engine::Vector2 at = player ? player->CURRENT_POS() : GameMath::MAIN_CHARACTER_POS;
    // Unlike the archer, the mage has no draw for a sure hit: every fireball gets its own random
    // shift, from 3 units left to 3 units right of the player.
    return {at.x + engine::Random::RangeFloat(-kAimSpread, kAimSpread), at.y};
}

void EnemyMagic::ChangePos() {
    // A mage that died or was frozen during the waits stays where it is.
    if (isDie() || IsFreezeActived) return;
    // This puff marks the place being left and its reference is not kept; objSmock holds the one
    // at the new place.
    ShowSmoke(CURRENT_POS());
    CURRENT_POS(GetStartingPos());
    // GetStartingPos knows nothing of the boss's height, so the raise has to be added again after
    // each jump.
    if (IsBoss) CURRENT_POS(CURRENT_POS() + engine::Vector2{0.0f, kBossRaise});
    objSmock = ShowSmoke(CURRENT_POS());
    TheSoundManager::PlaySound(SOUND::sfx_enemy_appear);
}

void EnemyMagic::Die() {
    CharacterBase::Die();
    if (engine::GameObject* ground = objGround.get()) {
        // Detached first, so that the ground stays in place and is removed by its own timer,
        // whatever happens to the figure.
        ground->transform().SetParent(nullptr, true);
        engine::Destroy(ground, kRemoveAfterDeathSeconds);
    }
}

}  // namespace game

/*
 * Copies equipment, defence, hit points and attack interval from an enemy's DATA into the enemy,
 * then starts its attack timer and dresses its outfit. The weapon must be in place before
 * TakeTheRest, which hands it to the outfit along with hat and shield.
 */
#include "battle/enemy/EnemyStats.hpp"

#include "battle/character/CharacterBase.hpp"
#include "battle/outfit/CharacterOutfit.hpp"
#include "foundation/CharacterData.hpp"
#include "foundation/HatData.hpp"
#include "foundation/ShieldData.hpp"
#include "foundation/WeaponData.hpp"

namespace game {

void EnemyStats::TakeWeapon(CharacterBase& enemy) {
    enemy.WEAPON = enemy.DATA ? enemy.DATA->GetWeapon() : nullptr;
    // Without a weapon DAMAGE keeps its earlier value.
    if (enemy.WEAPON) enemy.DAMAGE = enemy.IsBoss ? enemy.WEAPON->DAMAGE_FOR_BOSS() : enemy.WEAPON->DAMAGE_FOR_ENEMY();
}

void EnemyStats::TakeTheRest(CharacterBase& enemy) {
    enemy.HAT = enemy.DATA ? enemy.DATA->GetHat() : nullptr;
    if (enemy.HAT) enemy.DEFENSE_HAT = enemy.HAT->iConfig_Headshot;
    enemy.SHIELD = enemy.DATA ? enemy.DATA->GetShield() : nullptr;
    if (enemy.SHIELD) enemy.DEFENSE_SHIELD = enemy.SHIELD->iConfig_BaseDefense;
    if (enemy.DATA) enemy.ORIGINAL_HP(enemy.IsBoss ? enemy.DATA->BASE_HP_BOSS() : enemy.DATA->BASE_HP());
    if (enemy.IsBoss) enemy.SetEffectBoss();
    enemy.ATTACK_SPEED = enemy.DATA ? enemy.DATA->GetAttackSpeed() : 0.0f;
    // Clears a timer left by an earlier Init, which would otherwise run beside the new one. An
    // interval of zero, also the result of missing DATA, starts no timer, so the enemy never
    // attacks by itself.
    enemy.CancelInvoke("Attack");
    if (enemy.ATTACK_SPEED > 0.0f) {
        enemy.InvokeRepeating("Attack", kFirstAttackSeconds, enemy.ATTACK_SPEED, [&enemy] { enemy.Attack(); });
    }
    if (CharacterOutfit* outfit = enemy.m_CharacterOutfit) {
        outfit->equipment = {enemy.WEAPON, enemy.HAT, enemy.SHIELD, nullptr};
        outfit->Init();
    }
}

}  // namespace game

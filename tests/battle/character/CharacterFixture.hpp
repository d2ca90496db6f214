#pragma once
// Characters on the headless battlefield and the weapons that strike them, for the hit resolution.

#include "battle/outfit/ItemText.hpp"
#include "battle/weapon/Fireball.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "foundation/HatData.hpp"
#include "foundation/ShieldData.hpp"
#include "tests/battle/BattleFixture.hpp"

namespace game::testing {

class CharacterFixture : public BattleFixture {
  protected:
    CharacterFixture() {
        player_ = &Figure("character_player", TheEnumManager::KIND_OF_CHARACTER::character, {-6.57f, -3.66f});
        player_->ORIGINAL_HP(100);
        player_->DAMAGE = 30;
        soldier_ = &Soldier({4.0f, -3.66f});
        soldier_->DAMAGE = 12;
        // Their Start poses the ragdolls; a fight begins after it.
        runtime_.Step(kFrame);
    }
    /// A weapon thrown by `thrower`; it need not fly for its hit events to be resolved.
    Arrow& WeaponOf(CharacterBase& thrower) {
        engine::GameObject* object = engine::Instantiate(ProjectileLibrary::Find("projectile_weapon_defaul"));
        object->SetActive(false);
        auto* arrow = object->GetComponent<Arrow>();
        arrow->Init(thrower);
        return *arrow;
    }
    const HatData* HatWith(int headshots) {
        for (const HatData& hat : TheWeaponManager::Instance->LIST_HAT())
            if (hat.iConfig_Headshot == headshots) return &hat;
        return nullptr;
    }
    const ShieldData* ShieldWith(int defense) {
        for (const ShieldData& shield : TheWeaponManager::Instance->LIST_SHIELD())
            if (shield.iConfig_BaseDefense == defense) return &shield;
        return nullptr;
    }
    /// Active objects of a pool.
    int InUse(TheEnumManager::POOL key) {
        int count = 0;
        for (const auto& object : pools_->GetObjectPooling(key)->LIST_POOL)
            if (object && object->activeInHierarchy()) ++count;
        return count;
    }
    CharacterBase* player_ = nullptr;
    CharacterBase* soldier_ = nullptr;
};

}  // namespace game::testing

#pragma once
// The player's warrior on the headless battlefield with the pools enemies take from (smoke, explosions) and
// enemies cloned from their real templates. The process-wide state is reset before and after each test.

#include <cstdlib>
#include <string>

#include "battle/character/CharacterTemplate.hpp"
#include "battle/enemy/EnemyArcher.hpp"
#include "battle/enemy/EnemyMagic.hpp"
#include "battle/scene/BattleEffects.hpp"
#include "tests/battle/character/PlayerFixture.hpp"
#include "tests/support/ProcessState.hpp"

namespace game::testing {

// Declared first among the bases, so the reset runs before the battlefield is built and after it is gone.
class EnemyFixture : public testsupport::CleanProcess, public PlayerFixture {
  protected:
    using POOL = TheEnumManager::POOL;

    EnemyFixture() {
        pools_->CreateNewItemPool(POOL::effect_smock, BattleEffects::Smoke(), 2);
        for (POOL blast : {POOL::effect_explosion_yellow, POOL::effect_explosion_Blue, POOL::effect_explosion_Boss,
                           POOL::effect_explosion_Freeze}) {
            pools_->CreateNewItemPool(blast, BattleEffects::Explosion(blast), 2);
        }
    }

    /// An archer of the named template, walking `style`; not yet Init.
    EnemyArcher& Archer(ARCHER_MOVE_STYLE style, const std::string& name = "enemy_archer_1") {
        engine::GameObject* root = engine::Instantiate(CharacterTemplate::Archer(name));
        if (!root) std::abort();
        auto* archer = root->GetComponent<EnemyArcher>();
        archer->SetMoveStyle(style);
        return *archer;
    }
    EnemyMagic& Mage() {
        engine::GameObject* root = engine::Instantiate(CharacterTemplate::Magic());
        if (!root) std::abort();
        return *root->GetComponent<EnemyMagic>();
    }
    /// Objects of a pool on show.
    int Showing(POOL pool) {
        auto* objects = pools_->GetObjectPooling(pool);
        if (!objects) return 0;
        int count = 0;
        for (const auto& object : objects->LIST_POOL)
            if (object && object->activeInHierarchy()) ++count;
        return count;
    }
};

}  // namespace game::testing

#include "battle/scene/BattleAssets.hpp"

#include <string>

#include "battle/character/CharacterBase.hpp"
#include "battle/character/CharacterTemplate.hpp"
#include "battle/enemy/EnemyArcher.hpp"
#include "battle/level/LevelData.hpp"
#include "battle/scene/TheLevel.hpp"
#include "battle/weapon/ProjectileLibrary.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "foundation/AssetLookup.hpp"

namespace game {

namespace {
// A level says how each of its archers walks: the style (its start area), the speed class and, when it gives
// one, its own path instead of the template's group of that style.
void WalkAsAuthored(EnemyArcher& archer, const LevelEnemy& entry) {
    archer.eMoveSpeed = entry.eMoveSpeed;
    archer.SetMoveStyle(entry.eArcherMoveStyle);
    if (!entry.MOVE_PATH_GROUP.empty()) archer.SetMovePath(entry.MOVE_PATH_GROUP);
}
}  // namespace

engine::Prefab BattleAssets::Find(std::string_view name) {
    if (name == "character_player") return CharacterTemplate::Player();
    if (name == "enemy_soldier") return CharacterTemplate::Soldier();
    if (name == "enemy_magic") return CharacterTemplate::Magic();
    if (engine::Prefab archer = CharacterTemplate::Archer(name)) return archer;
    return ProjectileLibrary::Find(name);
}

engine::Prefab BattleAssets::Level(std::shared_ptr<const LevelData> level) {
    const std::string name = level ? level->name : "Level";
    return engine::Prefab(name, [level](engine::GameObject& root) {
        auto& runtime = root.AddComponent<TheLevel>();
        if (!level) return;
        runtime.isDefaul = level->isDefaul;
        runtime.iPlayerScore = level->iPlayerScore;
        for (const LevelEnemy& entry : level->LIST_ENEMY) {
            // An unknown name is told once, here; cloning the empty template would only add a vaguer line.
            const engine::Prefab prefab = AssetLookup::FindPrefab(entry.objPrefab);
            engine::GameObject* enemy = prefab ? engine::Instantiate(prefab, &root.transform()) : nullptr;
            auto* character = enemy ? enemy->GetComponent<CharacterBase>() : nullptr;
            if (!character) {
                engine::Log(level->name + ": no template \"" + entry.objPrefab + "\"; the enemy is left out");
                if (enemy) engine::Destroy(enemy);
                continue;
            }
            enemy->SetActive(false);
            if (auto* archer = dynamic_cast<EnemyArcher*>(character)) WalkAsAuthored(*archer, entry);
            runtime.LIST_ENEMY.emplace_back(character);
        }
    });
}

}  // namespace game

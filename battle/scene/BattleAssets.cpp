#include "battle/scene/BattleAssets.hpp"

#include <string>

#include "battle/character/CharacterBase.hpp"
#include "battle/character/CharacterTemplate.hpp"
#include "battle/level/LevelData.hpp"
#include "battle/scene/TheLevel.hpp"
#include "battle/weapon/ProjectileLibrary.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "foundation/AssetLookup.hpp"

namespace game {

engine::Prefab BattleAssets::Find(std::string_view name) {
    if (name == "character_player") return CharacterTemplate::Player();
    if (name == "enemy_soldier") return CharacterTemplate::Soldier();
    return ProjectileLibrary::Find(name);
}

void BattleAssets::Register() { AssetLookup::SetPrefabResolver(&BattleAssets::Find); }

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
            runtime.LIST_ENEMY.emplace_back(character);
        }
    });
}

}  // namespace game

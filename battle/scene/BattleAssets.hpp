#pragma once
// The battle's templates by the names authored data uses: the catalogue's character templates
// ("character_player", "enemy_archer_1", "enemy_archer_2", "enemy_soldier", "enemy_magic") and projectile
// templates ("projectile_weapon_2", "projectile_fireball_blue"), and level templates built from level assets.
// The game's content registration (app/GameContent) lists Find among its template sources, so that
// AssetLookup::FindPrefab (and so CharacterData::GetPrefab) finds them.

#include <memory>
#include <string_view>

#include "engine/core/Prefab.hpp"

namespace game {

struct LevelData;

class BattleAssets {
  public:
    /// The template of a name; empty for a name the battle has no template for.
    static engine::Prefab Find(std::string_view name);
    /// A level object: TheLevel with the asset's flag and score, and (for a campaign level) each listed enemy
    /// cloned from its template as an inactive child, in order; an archer takes the level's style, speed and
    /// path. An enemy whose template is missing is left out with a log line.
    static engine::Prefab Level(std::shared_ptr<const LevelData> level);
};

}  // namespace game

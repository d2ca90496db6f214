#pragma once
// The plain records of a level asset (content/levels/Level_<n>.json and Level_Defaul.json). They say which
// enemies a level brings and in which order; where an enemy stands, what it carries and how strong it is are
// decided when it is brought out, from its kind's catalogue record and the current level.

#include <string>
#include <vector>

#include "battle/level/ARCHER_MOVE_STYLE.hpp"
#include "engine/core/Math.hpp"
#include "foundation/TheEnumManager.hpp"

namespace game {

/// One enemy of a campaign level, in order of appearance.
struct LevelEnemy {
    TheEnumManager::KIND_OF_CHARACTER eKindOfCharacter = TheEnumManager::KIND_OF_CHARACTER::enemy_archer;
    /// The template cloned for it: one of its kind's catalogue templates.
    std::string objPrefab;
    /// Only ever the last enemy of a boss level.
    bool IsBoss = false;
    // Archers only; other kinds carry the defaults.
    ARCHER_MOVE_STYLE eArcherMoveStyle = ARCHER_MOVE_STYLE::no_move;
    TheEnumManager::SPEED eMoveSpeed = TheEnumManager::SPEED::slow;
    /// Waypoints in world units relative to where the archer is placed, walked in order and then from the first
    /// again. Empty: the archer has no path and stays where it appears.
    std::vector<engine::Vector2> MOVE_PATH_GROUP;
};

struct LevelData {
    /// The asset's name: "Level_7", "Level_Defaul".
    std::string name;
    /// The enemies are drawn at random when the level is created; LIST_ENEMY is then empty.
    bool isDefaul = false;
    /// The level score the battle starts from.
    int iPlayerScore = 0;
    std::vector<LevelEnemy> LIST_ENEMY;
};

}  // namespace game
